#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One:
            return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DstColor:
            return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

// The design space the scene is laid out in (the view's design resolution).
Size designSize() {
    // Until the director has a view, the fixed size below is used.
    if (DesignView* v = Director::getInstance().designView()) return v->getDesignResolutionSize();
    return {960, 640};
}

bool letterboxed() {
    DesignView* v = Director::getInstance().designView();
    return v && v->isLetterboxed();
}

// True when every pixel of `count` RGBA8 pixels has alpha 255.
bool allOpaque(const uint8_t* rgba, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

// How far, in texels, a coordinate may miss a whole texel and still count as on it: well under
// the 1/256 step of the sampler's weights, within which nearest and linear sampling agree.
constexpr float kTexelSlack = 1.0f / 1024;

// True when `f` (in texels) lies on a whole texel, within kTexelSlack.
bool onWholeTexel(float f) {
    const float nearest = static_cast<float>(static_cast<long>(f + std::copysign(0.5f, f)));
    return std::abs(f - nearest) <= kTexelSlack;
}

// True when each triangle lays texels one to one onto output pixels: axis aligned (mirrored or
// not), unscaled, whole pixels apart. Every pixel's centre then falls on a texel's centre, where
// linear sampling reads that texel alone, so nearest sampling gives the same pixels for far less
// work. `v` in output pixels; texture coordinates 0..1 of a texW x texH picture.
bool texelsOnPixels(const SDL_Vertex* v, size_t count, float texW, float texH) {
    for (size_t i = 0; i + 2 < count; i += 3) {
        const SDL_Vertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
        // Along each edge the texels must move as the pixels do, each axis on its own, with one
        // sign per axis (a mirror) for the whole triangle.
        const float e1x = b.position.x - a.position.x, e1y = b.position.y - a.position.y;
        const float e2x = c.position.x - a.position.x, e2y = c.position.y - a.position.y;
        const float t1x = (b.tex_coord.x - a.tex_coord.x) * texW, t1y = (b.tex_coord.y - a.tex_coord.y) * texH;
        const float t2x = (c.tex_coord.x - a.tex_coord.x) * texW, t2y = (c.tex_coord.y - a.tex_coord.y) * texH;
        const float sx = (std::abs(e1x) >= std::abs(e2x) ? t1x * e1x : t2x * e2x) < 0 ? -1.0f : 1.0f;
        const float sy = (std::abs(e1y) >= std::abs(e2y) ? t1y * e1y : t2y * e2y) < 0 ? -1.0f : 1.0f;
        if (std::abs(t1x - sx * e1x) > kTexelSlack || std::abs(t2x - sx * e2x) > kTexelSlack ||
            std::abs(t1y - sy * e1y) > kTexelSlack || std::abs(t2y - sy * e2y) > kTexelSlack)
            return false;
        // The texel coordinate at the output's origin: whole, so pixel edges fall on texel edges.
        if (!onWholeTexel(a.tex_coord.x * texW - sx * a.position.x) ||
            !onWholeTexel(a.tex_coord.y * texH - sy * a.position.y))
            return false;
    }
    return true;
}

// True when an upright quad lays texels one to one onto output pixels: `a` its bottom-left
// corner, `w` and `h` its width and height in pixels (right and up from `a`), `tw` and `th` the
// same edges in texels.
bool uprightOnWholeTexels(const SDL_Vertex& a, float w, float h, float tw, float th, float texW, float texH) {
    // Every test is made and the results are combined without branching: which way a sprite of
    // the crowd goes is as good as random to the processor.
    const bool sameSize =
        (std::abs(std::abs(w) - std::abs(tw)) <= kTexelSlack) & (std::abs(std::abs(h) - std::abs(th)) <= kTexelSlack);
    const float sx = (w < 0) == (tw < 0) ? 1.0f : -1.0f, sy = (h < 0) == (th < 0) ? 1.0f : -1.0f;
    return sameSize & onWholeTexel(a.tex_coord.x * texW - sx * a.position.x) &
           onWholeTexel(a.tex_coord.y * texH - sy * a.position.y);
}

// texelsOnPixels for a quad (bottom left, bottom right, top left, top right) standing upright on
// screen and in the texture, its bottom and top edges level and its sides plumb in both: the
// crowd's case, in a handful of compares. Sets `nearest` and returns true when the quad is such;
// false leaves it to texelsOnPixels.
bool uprightTexelsOnPixels(const SDL_Vertex* c, float texW, float texH, bool& nearest) {
    const auto level = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.y == b.position.y && a.tex_coord.y == b.tex_coord.y;
    };
    const auto plumb = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.tex_coord.x == b.tex_coord.x;
    };
    if (!level(c[0], c[1]) || !level(c[2], c[3]) || !plumb(c[0], c[2]) || !plumb(c[1], c[3])) return false;
    nearest = uprightOnWholeTexels(c[0], c[1].position.x - c[0].position.x, c[2].position.y - c[0].position.y,
                                   (c[1].tex_coord.x - c[0].tex_coord.x) * texW,
                                   (c[2].tex_coord.y - c[0].tex_coord.y) * texH, texW, texH);
    return true;
}

void initImages() {
    // The flag is static, so the image library starts once however many renderers are made.
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        done = true;
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool ownsWindow)
    : window_(window), renderer_(renderer), ownsWindow_(ownsWindow), alive_(std::make_shared<bool>(true)) {
    initImages();
    probeCustomBlend();
    probeTexelCopies();
}

void SdlRenderer::probeTexelCopies() {
    if (name() != "opengl" || !SDL_GL_GetCurrentContext() || !SDL_GL_ExtensionSupported("GL_ARB_copy_image")) return;
    glCopy_.copyImageSubData =
        reinterpret_cast<decltype(glCopy_.copyImageSubData)>(SDL_GL_GetProcAddress("glCopyImageSubData"));
    glCopy_.getIntegerv = reinterpret_cast<decltype(glCopy_.getIntegerv)>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (!glCopy_.getIntegerv) glCopy_.copyImageSubData = nullptr;
}

unsigned SdlRenderer::glNameOf(SDL_Texture* texture) {
    constexpr unsigned kTextureBinding2D = 0x8069;
    float tw = 0, th = 0;
    if (!glCopy_.copyImageSubData || SDL_GL_BindTexture(texture, &tw, &th) != 0) return 0;
    int name = 0;
    glCopy_.getIntegerv(kTextureBinding2D, &name);
    SDL_GL_UnbindTexture(texture);
    // A texture padded to a power of two, or a rectangle texture, is not copied as a picture.
    return tw == 1.0f && th == 1.0f && name > 0 ? static_cast<unsigned>(name) : 0;
}

bool SdlRenderer::copyTexels(SDL_Texture* tex, const SdlTexture* backend, const SDL_Vertex c[4]) {
    if (!copies_ || !glCopy_.copyImageSubData || !current_.texture || !tex) return false;
    for (int i = 0; i < 4; ++i) {
        const SDL_Color& k = c[i].color;
        if (k.r != 255 || k.g != 255 || k.b != 255 || k.a != 255) return false;
    }
    // An upright rectangle...
    if (c[0].position.y != c[1].position.y || c[2].position.y != c[3].position.y ||
        c[0].position.x != c[2].position.x || c[1].position.x != c[3].position.x)
        return false;
    // ...each of whose corners lies on its texel's corner by one shift of whole pixels: neither
    // scaled nor mirrored.
    const float tw = static_cast<float>(backend->width()), th = static_cast<float>(backend->height());
    const float dx = std::round(c[0].position.x - c[0].tex_coord.x * tw);
    const float dy = std::round(c[0].position.y - c[0].tex_coord.y * th);
    for (int i = 0; i < 4; ++i)
        if (std::abs(c[i].position.x - c[i].tex_coord.x * tw - dx) > kTexelSlack ||
            std::abs(c[i].position.y - c[i].tex_coord.y * th - dy) > kTexelSlack)
            return false;
    const int x0 = static_cast<int>(std::lround(std::min(c[0].position.x, c[1].position.x)));
    const int x1 = static_cast<int>(std::lround(std::max(c[0].position.x, c[1].position.x)));
    const int y0 = static_cast<int>(std::lround(std::min(c[0].position.y, c[2].position.y)));
    const int y1 = static_cast<int>(std::lround(std::max(c[0].position.y, c[2].position.y)));
    const int sx = x0 - static_cast<int>(dx), sy = y0 - static_cast<int>(dy);
    // Inside the picture and inside what may be drawn of the target (the letterbox clip).
    const Rect& area = current_.area;
    if (x1 <= x0 || y1 <= y0 || sx < 0 || sy < 0 || sx + (x1 - x0) > backend->width() ||
        sy + (y1 - y0) > backend->height() || x0 < std::max(0.0f, std::round(area.origin.x)) ||
        y0 < std::max(0.0f, std::round(area.origin.y)) ||
        x1 > std::min(static_cast<float>(current_.width), std::round(area.origin.x + area.size.width)) ||
        y1 > std::min(static_cast<float>(current_.height), std::round(area.origin.y + area.size.height)))
        return false;
    // What was drawn before goes out first; a copy over all of the target makes the clear needless.
    if (clearPending_ && x0 == 0 && y0 == 0 && x1 == current_.width && y1 == current_.height) clearPending_ = false;
    flush();
    SDL_RenderFlush(renderer_);
    const unsigned from = glNameOf(tex), to = glNameOf(current_.texture);
    if (!from || !to) return false;
    constexpr unsigned kTexture2D = 0x0DE1;
    glCopy_.copyImageSubData(from, kTexture2D, 0, sx, sy, 0, to, kTexture2D, 0, x0, y0, 0, x1 - x0, y1 - y0, 1);
    ++copiesSent_;
    return true;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    // Render target support is asked for because createTarget depends on it.
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    // The second try no longer insists on acceleration or vsync, which lets SDL settle for its
    // software renderer.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        log("SdlRenderer: no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, r, false));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    // No X server needed: the offscreen driver gives GL through EGL on Mesa.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL would turn SIGTERM and SIGINT into a quit event that a headless run never reads, so
    // the run would go on; without its handlers the signals end the process as they should.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("SdlRenderer: cannot start SDL video for offscreen drawing: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* w = SDL_CreateWindow("holdline", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!w) w = SDL_CreateWindow("holdline", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (w && !r) {
        log("SdlRenderer: no opengl renderer (%s); falling back to software, custom blending is lost", SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        r = SDL_CreateRenderer(w, -1, 0);
    }
    if (!r) {
        log("SdlRenderer: cannot make an offscreen renderer: %s", SDL_GetError());
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer(w, r, true));
    out->frameTexture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!out->frameTexture_) {
        log("SdlRenderer: cannot make the %d x %d frame texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    out->frameW_ = width;
    out->frameH_ = height;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && std::string(info.name) == "opengl") {
        GlFrameFence& gl = out->gl_;
        gl.flush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        gl.fenceSync = reinterpret_cast<void* (*)(unsigned, unsigned)>(SDL_GL_GetProcAddress("glFenceSync"));
        gl.clientWaitSync =
            reinterpret_cast<unsigned (*)(void*, unsigned, uint64_t)>(SDL_GL_GetProcAddress("glClientWaitSync"));
        gl.deleteSync = reinterpret_cast<void (*)(void*)>(SDL_GL_GetProcAddress("glDeleteSync"));
        if (!gl.fenceSync || !gl.clientWaitSync || !gl.deleteSync) gl.fenceSync = nullptr;
    }
    return out;
}

SdlRenderer::~SdlRenderer() {
    *alive_ = false;
    if (gl_.inFlight) gl_.deleteSync(gl_.inFlight);
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    SDL_DestroyRenderer(renderer_);
    if (ownsWindow_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlRenderer::probeCustomBlend() {
    // The software renderer refuses custom modes; try one on a scrap texture to know.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    // This combination has no built-in SDL equivalent, so it really tests custom support; nothing
    // is drawn with it.
    const SDL_BlendMode m =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // If the scrap texture cannot be made, custom blending counts as unsupported.
    customBlend_ = t && SDL_SetTextureBlendMode(t, m) == 0;
    if (t) SDL_DestroyTexture(t);
}

std::string SdlRenderer::name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "sdl";
    return info.name;
}

// ---- textures -----------------------------------------------------------------------------

std::unique_ptr<TextureBackend> SdlRenderer::loadImage(const std::string& fullPath, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) return nullptr;  // the texture cache logs the missing picture
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto out = createTexture(rgba->w, rgba->h, nullptr);
    if (out) {
        auto* t = static_cast<SdlTexture*>(out.get());
        SDL_UpdateTexture(t->texture(), nullptr, rgba->pixels, rgba->pitch);
        bool opaque = true;
        for (int y = 0; y < rgba->h && opaque; ++y)
            opaque = allOpaque(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                               static_cast<size_t>(rgba->w));
        t->setOpaque(opaque);
        if (!opaque)
            t->setAlphaMask(
                std::make_unique<AlphaMask>(rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch));
        width = rgba->w;
        height = rgba->h;
    }
    SDL_FreeSurface(rgba);
    return out;
}

std::unique_ptr<TextureBackend> SdlRenderer::createTexture(int width, int height, const uint8_t* rgba) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        log("SdlRenderer: cannot make a %d x %d texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    auto out = std::make_unique<SdlTexture>(t, width, height, false, alive_);
    out->setOpaque(rgba && allOpaque(rgba, static_cast<size_t>(width) * height));
    if (rgba && !out->isOpaque()) out->setAlphaMask(std::make_unique<AlphaMask>(width, height, rgba, width * 4));
    return out;
}

std::unique_ptr<TextureBackend> SdlRenderer::createTarget(int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        log("SdlRenderer: cannot make a %d x %d render target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // A new target starts transparent, whatever the driver left in its memory.
    flush();
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Returns to the target in use before; while nothing has been bound yet, null selects the
    // renderer's default target.
    SDL_SetRenderTarget(renderer_, bound_ ? current_.texture : nullptr);
    return std::make_unique<SdlTexture>(t, width, height, true, alive_);
}

// ---- drawing ------------------------------------------------------------------------------

SdlRenderer::TargetLevel SdlRenderer::frameLevel() {
    const Size d = designSize();
    TargetLevel l{frameTexture_, frameW_, frameH_, d.width, d.height, {}};
    // The window's real drawable size, asked every frame: it changes with resizing and
    // fullscreen, and on a high-density screen it is not the window's size in points.
    if (!frameTexture_) SDL_GetRendererOutputSize(renderer_, &l.width, &l.height);
    l.area = DesignView::fit(Size(static_cast<float>(l.width), static_cast<float>(l.height)), d, letterboxed());
    return l;
}

// True when the design area covers the whole target: no letterbox bars around it.
bool SdlRenderer::fillsOutput(const TargetLevel& level) {
    return level.area.origin.x <= 0 && level.area.origin.y <= 0 &&
           level.area.size.width >= static_cast<float>(level.width) &&
           level.area.size.height >= static_cast<float>(level.height);
}

void SdlRenderer::bind(const TargetLevel& level) {
    current_ = level;
    current_.scaleX = level.area.size.width / level.designW;
    current_.scaleY = level.area.size.height / level.designH;
    bound_ = true;
    SDL_SetRenderTarget(renderer_, level.texture);
    // Nothing is drawn into a letterbox's bars (a node half off the screen stays cut at its edge).
    if (fillsOutput(level)) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        const SDL_Rect clip{static_cast<int>(std::lround(level.area.origin.x)),
                            static_cast<int>(std::lround(level.area.origin.y)),
                            static_cast<int>(std::lround(level.area.size.width)),
                            static_cast<int>(std::lround(level.area.size.height))};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    flush();
    targets_.clear();
    bind(frameLevel());
    clearPending_ = true;
    clearColor_ = clear;
}

void SdlRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    ++clearsSent_;
}

// Two triangles whose corners are the four corners of a rectangle that holds the target, split
// along a diagonal.
bool SdlRenderer::coversTarget(const Vertex* v, size_t count) const {
    if (count != 6) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (size_t i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (x0 > 0 || y0 > 0 || x1 < current_.designW || y1 < current_.designH) return false;
    unsigned corners[2] = {0, 0};
    for (size_t i = 0; i < 6; ++i) {
        const Vec2 p = v[i].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        corners[i / 3] |= 1u << ((p.x == x1 ? 1 : 0) + (p.y == y1 ? 2 : 0));
    }
    const unsigned missingA = 15u & ~corners[0], missingB = 15u & ~corners[1];
    // Each triangle leaves out one corner, and the two left out are opposite ones.
    return std::popcount(corners[0]) == 3 && std::popcount(corners[1]) == 3 &&
           ((missingA | missingB) == 9u || (missingA | missingB) == 6u);
}

SDL_BlendMode SdlRenderer::blendModeFor(const Texture2D* texture, const Vertex* vertices, size_t count,
                                        BlendFunc blend) {
    return blendModeFor(texture ? SdlTexture::of(texture->backend()) : nullptr, vertices, count, blend);
}

SDL_BlendMode SdlRenderer::blendModeFor(const SdlTexture* backend, const Vertex* vertices, size_t count,
                                        BlendFunc blend) {
    return blendModeFor(
        backend, std::all_of(vertices, vertices + count, [](const Vertex& v) { return v.color.a == 255; }), blend);
}

SDL_BlendMode SdlRenderer::blendModeFor(const SdlTexture* backend, bool fullOpacity, BlendFunc blend) {
    const SDL_BlendMode mode = blendModeFor(blend);
    return mode == SDL_BLENDMODE_BLEND && fullOpacity && backend && backend->isOpaque() ? SDL_BLENDMODE_NONE : mode;
}

SDL_BlendMode SdlRenderer::otherBlendModeFor(BlendFunc blend) {
    if (blend == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
    if (blend == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
    if (!customBlend_) {
        if (!warnedBlend_)
            log("SdlRenderer: the %s renderer has no custom blending; drawing with alpha blending", name().c_str());
        warnedBlend_ = true;
        return SDL_BLENDMODE_BLEND;
    }
    // The same factors for colour and alpha, as a GL blend function has.
    const SDL_BlendFactor s = sdlFactor(blend.src), d = sdlFactor(blend.dst);
    return SDL_ComposeCustomBlendMode(s, d, SDL_BLENDOPERATION_ADD, s, d, SDL_BLENDOPERATION_ADD);
}

SDL_ScaleMode SdlRenderer::scaleModeFor(const SdlTexture* backend, const SDL_Vertex* vertices, size_t count) const {
    if (!backend || backend->isAliased()) return SDL_ScaleModeNearest;
    return texelsOnPixels(vertices, count, static_cast<float>(backend->width()), static_cast<float>(backend->height()))
               ? SDL_ScaleModeNearest
               : SDL_ScaleModeLinear;
}

SDL_ScaleMode SdlRenderer::scaleModeFor(const Texture2D* texture, const Vertex* vertices, size_t count) {
    const SdlTexture* backend = texture ? SdlTexture::of(texture->backend()) : nullptr;
    if (!backend) return SDL_ScaleModeLinear;
    if (!bound_) bind(frameLevel());
    std::vector<SDL_Vertex> out(count);
    convert(vertices, count, out.data());
    // Two triangles of a quad as drawQuad lays them (bottom left, bottom right, top left; top
    // left, bottom right, top right): decided as drawQuad decides.
    const auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
               a.tex_coord.y == b.tex_coord.y;
    };
    if (count == 6 && same(out[2], out[3]) && same(out[1], out[4])) {
        const SDL_Vertex c[4] = {out[0], out[1], out[2], out[5]};
        return scaleModeOfQuad(backend, c);
    }
    return scaleModeFor(backend, out.data(), count);
}

bool SdlRenderer::source(const Texture2D* texture, SDL_Texture*& tex, const SdlTexture*& backend) {
    tex = nullptr;
    backend = nullptr;
    if (texture) {
        backend = SdlTexture::of(texture->backend());
        if (!backend || !backend->belongsTo(alive_)) return false;  // made by another renderer: nothing we can draw
        tex = backend->texture();
    }
    if (!bound_) bind(frameLevel());
    return true;
}

void SdlRenderer::settleClear(SDL_BlendMode mode, const Vertex* vertices, size_t count) {
    // Every pixel is drawn over, unless letterbox bars lie outside the design area: the clear is
    // what keeps them black.
    if (mode == SDL_BLENDMODE_NONE && coversTarget(vertices, count) && fillsOutput(current_))
        clearPending_ = false;
    else
        clearIfPending();
}

void SdlRenderer::grow(size_t count) {
    // The batch's storage only grows: slots past the count are reused, not cleared each frame.
    batch_.resize(std::max(batchCount_ + count, batch_.size() * 2));
}

// Design points to output pixels of the target's area, y flipped.
void SdlRenderer::convert(const Vertex* vertices, size_t count, SDL_Vertex* out) const {
    // The mapping in locals: stores into the batch could otherwise alias it for the compiler.
    const float ox = current_.area.origin.x, oy = current_.area.origin.y, h = current_.designH;
    const float sx = current_.scaleX, sy = current_.scaleY;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        out[i] = {{ox + v.position.x * sx, oy + (h - v.position.y) * sy},
                  {v.color.r, v.color.g, v.color.b, v.color.a},
                  {v.u, v.v}};
    }
}

void SdlRenderer::sendAndStart(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, size_t count) {
    const size_t start = batchCount_;
    send(start);
    std::copy(batch_.begin() + static_cast<std::ptrdiff_t>(start),
              batch_.begin() + static_cast<std::ptrdiff_t>(start + count), batch_.begin());
    batchCount_ = count;
    batchTexture_ = tex;
    batchBlend_ = mode;
    batchScale_ = scale;
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count, BlendFunc blend) {
    if (count < 3) return;
    SDL_Texture* tex = nullptr;
    const SdlTexture* backend = nullptr;
    if (!source(texture, tex, backend)) return;
    const SDL_BlendMode mode = blendModeFor(backend, vertices, count, blend);
    if (clearPending_) settleClear(mode, vertices, count);
    // The vertices join the batch first: the sampling is decided on them in output pixels.
    const size_t whole = count - count % 3;
    SDL_Vertex* out = room(whole);
    convert(vertices, whole, out);
    append(tex, mode, tex ? scaleModeFor(backend, out, whole) : SDL_ScaleModeLinear, whole);
}

bool SdlRenderer::startQuad(const Texture2D* texture, const Vertex quad[4], BlendFunc blend, QuadStart& q) {
    if (!source(texture, q.tex, q.backend)) return false;
    q.mode = blendModeFor(q.backend, quad, 4, blend);
    // Four corners converted, not six; the two triangles share two of them.
    convert(quad, 4, q.c);
    q.scale = q.tex ? scaleModeOfQuad(q.backend, q.c) : SDL_ScaleModeLinear;
    return true;
}

void SdlRenderer::drawQuad(const Texture2D* texture, const Vertex quad[4], BlendFunc blend) {
    QuadStart q;
    if (!startQuad(texture, quad, blend, q)) return;
    if (q.mode == SDL_BLENDMODE_NONE && copyTexels(q.tex, q.backend, q.c)) return;
    appendQuad(q.tex, q.mode, q.scale, quad, q.c);
}

void SdlRenderer::appendQuad(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const Vertex quad[4],
                             const SDL_Vertex c[4]) {
    if (clearPending_) {
        const Vertex tris[6] = {quad[0], quad[1], quad[2], quad[2], quad[1], quad[3]};
        settleClear(mode, tris, 6);
    }
    batchQuad(tex, mode, scale, c);
}

void SdlRenderer::batchQuad(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex c[4]) {
    SDL_Vertex* out = room(6);
    out[0] = c[0];
    out[1] = c[1];
    out[2] = c[2];
    out[3] = c[2];
    out[4] = c[1];
    out[5] = c[3];
    append(tex, mode, scale, 6);
}

SDL_ScaleMode SdlRenderer::scaleModeOfQuad(const SdlTexture* backend, const SDL_Vertex c[4]) const {
    if (!backend || backend->isAliased()) return SDL_ScaleModeNearest;
    bool nearest = false;
    if (uprightTexelsOnPixels(c, static_cast<float>(backend->width()), static_cast<float>(backend->height()), nearest))
        return nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    // A quad whose fourth corner completes the first triangle's parallelogram (a sprite's, in
    // pixels and in texels) lies on one map: the first triangle's check holds for both.
    const bool parallelogram = c[3].position.x == c[1].position.x + c[2].position.x - c[0].position.x &&
                               c[3].position.y == c[1].position.y + c[2].position.y - c[0].position.y &&
                               c[3].tex_coord.x == c[1].tex_coord.x + c[2].tex_coord.x - c[0].tex_coord.x &&
                               c[3].tex_coord.y == c[1].tex_coord.y + c[2].tex_coord.y - c[0].tex_coord.y;
    if (parallelogram) return scaleModeFor(backend, c, 3);
    const SDL_Vertex tris[6] = {c[0], c[1], c[2], c[2], c[1], c[3]};
    return scaleModeFor(backend, tris, 6);
}

void SdlRenderer::drawQuadPart(const Texture2D* texture, const Vertex quad[4], const QuadPart& exact,
                               const QuadPart& padded, BlendFunc blend) {
    QuadStart q;
    if (!startQuad(texture, quad, blend, q)) return;
    // The part lies on the quad's own map: the whole quad's sampling holds for it. Sampled
    // nearest, a pixel shows the texel under its centre, and the exact part holds every visible
    // texel whole; sampled linearly it also reads the texels half a texel around.
    const SDL_Vertex* c = q.c;
    const QuadPart& p = q.scale == SDL_ScaleModeNearest ? exact : padded;
    // The part's corners on the quad, in pixels and texels alike.
    const SDL_Vertex& a = c[0];
    const float rx = c[1].position.x - a.position.x, ry = c[1].position.y - a.position.y;
    const float ux = c[2].position.x - a.position.x, uy = c[2].position.y - a.position.y;
    const float ru = c[1].tex_coord.x - a.tex_coord.x, rv = c[1].tex_coord.y - a.tex_coord.y;
    const float uu = c[2].tex_coord.x - a.tex_coord.x, uv = c[2].tex_coord.y - a.tex_coord.y;
    const auto at = [&](float s, float t) {
        return SDL_Vertex{{a.position.x + rx * s + ux * t, a.position.y + ry * s + uy * t},
                          a.color,
                          {a.tex_coord.x + ru * s + uu * t, a.tex_coord.y + rv * s + uv * t}};
    };
    const SDL_Vertex part[4] = {at(p.s0, p.t0), at(p.s1, p.t0), at(p.s0, p.t1), at(p.s1, p.t1)};
    // A part leaves see-through texels out, so it is blended and never settles the frame's clear.
    if (clearPending_) clearIfPending();
    batchQuad(q.tex, q.mode, q.scale, part);
}

void SdlRenderer::drawSprite(const Texture2D* texture, const AffineTransform& world, const SpriteQuad& quad,
                             const QuadPart* exact, const QuadPart* padded, BlendFunc blend) {
    // The crowd's case goes from the box to output pixels at once: a blended sprite standing
    // upright (moved, scaled or mirrored, not turned). Its corners share two columns and two rows
    // of pixels, so they are laid out from four numbers rather than converted one by one, with
    // the arithmetic of the corners' own way (the same pixels). A turned sprite, and an opaque one
    // (which may go as a texel copy or stand in for the frame's clear), take the corners' way.
    SDL_Texture* tex = nullptr;
    const SdlTexture* backend = nullptr;
    if (!source(texture, tex, backend)) return;
    const SDL_BlendMode mode = blendModeFor(backend, quad.color.a == 255, blend);
    if (!tex || world.b != 0 || world.c != 0 || mode == SDL_BLENDMODE_NONE) {
        Renderer::drawSprite(texture, world, quad, exact, padded, blend);
        return;
    }
    const float ox = current_.area.origin.x, oy = current_.area.origin.y, dh = current_.designH;
    const float sx = current_.scaleX, sy = current_.scaleY;
    const auto column = [&](float x) { return ox + (world.a * x + world.tx) * sx; };
    const auto row = [&](float y) { return oy + (dh - (world.d * y + world.ty)) * sy; };
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    // The corners' columns and rows in pixels; the quad's width and height in pixels and in
    // texture coordinates.
    float left = column(quad.x0), right = column(quad.x1), bottom = row(quad.y0), top = row(quad.y1);
    float uLeft = quad.u0, uRight = quad.u1, vBottom = quad.vBottom, vTop = quad.vTop;
    const SDL_Vertex a{{left, bottom}, color, {uLeft, vBottom}};
    const float w = right - left, h = top - bottom, du = uRight - uLeft, dv = vTop - vBottom;
    const float texW = static_cast<float>(backend->width()), texH = static_cast<float>(backend->height());
    const SDL_ScaleMode scale = backend->isAliased() || uprightOnWholeTexels(a, w, h, du * texW, dv * texH, texW, texH)
                                    ? SDL_ScaleModeNearest
                                    : SDL_ScaleModeLinear;
    if (exact && padded) {
        // The part drawn, as drawQuadPart chooses it, on the quad's map.
        const QuadPart& p = scale == SDL_ScaleModeNearest ? *exact : *padded;
        right = left + w * p.s1;
        left += w * p.s0;
        top = bottom + h * p.t1;
        bottom += h * p.t0;
        uRight = uLeft + du * p.s1;
        uLeft += du * p.s0;
        vTop = vBottom + dv * p.t1;
        vBottom += dv * p.t0;
    }
    // Blended, so it never stands in for the frame's clear.
    if (clearPending_) clearIfPending();
    const SDL_Vertex corners[4] = {{{left, bottom}, color, {uLeft, vBottom}},
                                   {{right, bottom}, color, {uRight, vBottom}},
                                   {{left, top}, color, {uLeft, vTop}},
                                   {{right, top}, color, {uRight, vTop}}};
    batchQuad(tex, mode, scale, corners);
}

void SdlRenderer::flush() {
    clearIfPending();
    if (batchCount_ == 0) return;
    send(batchCount_);
    batchCount_ = 0;
}

void SdlRenderer::send(size_t count) {
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
        SDL_ScaleMode now = SDL_ScaleModeLinear;
        if (SDL_GetTextureScaleMode(batchTexture_, &now) == 0 && now != batchScale_) {
            // The driver sets a texture's sampling at once; draws of it still queued in SDL
            // must go out with the sampling they were made with.
            SDL_RenderFlush(renderer_);
            SDL_SetTextureScaleMode(batchTexture_, batchScale_);
        }
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    }
    ++drawCallsSent_;
    if (SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(count), nullptr, 0) != 0 &&
        refused_.insert(batchTexture_).second) {
        // A refused batch draws nothing at all; say so once per texture instead of every frame.
        int w = 0, h = 0;
        if (batchTexture_) SDL_QueryTexture(batchTexture_, nullptr, nullptr, &w, &h);
        log("SdlRenderer: SDL refused a draw of a %dx%d texture: %s", w, h, SDL_GetError());
    }
}

void SdlRenderer::endFrame() {
    flush();
    SDL_RenderFlush(renderer_);
    // Offscreen nothing is ever swapped, so nothing hands the frame to the GL or waits for it:
    // without a flush per frame Mesa keeps queueing and a long drawn run grows by gigabytes, and
    // with flushes alone the frames still run ahead of its drawing threads. Each frame ends with
    // a fence and waits for the previous frame's: one frame is drawn while the next is built.
    if (!gl_.flush) return;
    void* previous = gl_.inFlight;
    gl_.inFlight = gl_.fenceSync ? gl_.fenceSync(0x9117 /* GL_SYNC_GPU_COMMANDS_COMPLETE */, 0) : nullptr;
    gl_.flush();
    if (previous) {
        gl_.clientWaitSync(previous, 0x1 /* GL_SYNC_FLUSH_COMMANDS_BIT */, 1000000000ull);
        gl_.deleteSync(previous);
    }
}

void SdlRenderer::present() {
    flush();
    // Offscreen there is nothing to show: the picture stays in the frame texture, where readFrame
    // finds it.
    if (!frameTexture_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::beginTarget(Texture2D* target) {
    flush();
    if (!bound_) bind(frameLevel());
    targets_.push_back(current_);
    auto* backend = target ? dynamic_cast<SdlTexture*>(target->backend()) : nullptr;
    if (!backend || !backend->isTarget() || !backend->belongsTo(alive_)) {
        log("SdlRenderer: beginTarget on a texture that is not a render target; drawing goes on where it was");
        return;
    }
    // A target's design space is its own size in points.
    bind({backend->texture(), backend->width(), backend->height(), static_cast<float>(target->getPixelsWide()),
          static_cast<float>(target->getPixelsHigh()),
          Rect(0, 0, static_cast<float>(backend->width()), static_cast<float>(backend->height()))});
}

void SdlRenderer::clearTarget(const Color4B& color) {
    flush();
    if (!bound_) bind(frameLevel());
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
    ++clearsSent_;
}

void SdlRenderer::endTarget() {
    flush();
    // An endTarget without a beginTarget falls back to the frame.
    if (targets_.empty()) {
        bind(frameLevel());
        return;
    }
    // Copied out first, because pop_back destroys the element.
    TargetLevel back = targets_.back();
    targets_.pop_back();
    bind(back);
}

// ---- reading back -------------------------------------------------------------------------

bool SdlRenderer::readPixels(SDL_Texture* texture, int width, int height, std::vector<uint8_t>& rgba) {
    // Waiting triangles are sent to their own target before the switch, so a read sees all that
    // was drawn so far.
    flush();
    SDL_SetRenderTarget(renderer_, texture);
    // Four bytes a pixel: 100 x 50 needs 20000. The cast comes first so that the product is worked
    // out in size_t and not in int.
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    if (!ok) log("SdlRenderer: cannot read pixels: %s", SDL_GetError());
    // Reading must not change where drawing goes on, so the bound target is put back whether or
    // not the read worked.
    SDL_SetRenderTarget(renderer_, bound_ ? current_.texture : nullptr);
    return ok;
}

bool SdlRenderer::readFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    // Asks for the frame and not the current level, so the frame can be read even while another
    // target is bound.
    const TargetLevel f = frameLevel();
    if (f.width <= 0 || f.height <= 0 || !readPixels(f.texture, f.width, f.height, rgba)) return false;
    width = f.width;
    height = f.height;
    return true;
}

bool SdlRenderer::readTarget(Texture2D* target, std::vector<uint8_t>& rgba, int& width, int& height) {
    auto* backend = target ? dynamic_cast<SdlTexture*>(target->backend()) : nullptr;
    // A plain texture, or one made by another renderer, cannot be bound here as a target, so the
    // read fails before anything is touched.
    if (!backend || !backend->isTarget() || !backend->belongsTo(alive_)) return false;
    if (!readPixels(backend->texture(), backend->width(), backend->height(), rgba)) return false;
    width = backend->width();
    height = backend->height();
    return true;
}

}  // namespace engine
