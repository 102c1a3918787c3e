#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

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
    if (DesignView* v = Director::getInstance().designView()) return v->getDesignResolutionSize();
    return {960, 640};
}

bool letterboxed() {
    DesignView* v = Director::getInstance().designView();
    return v && v->isLetterboxed();
}

void initImages() {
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
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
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
    if (SDL_GetRendererInfo(r, &info) == 0 && std::string(info.name) == "opengl")
        out->flushGl_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    return out;
}

SdlRenderer::~SdlRenderer() {
    *alive_ = false;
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
    const SDL_BlendMode m =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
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
        SDL_UpdateTexture(static_cast<SdlTexture*>(out.get())->texture(), nullptr, rgba->pixels, rgba->pitch);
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
    return std::make_unique<SdlTexture>(t, width, height, false, alive_);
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

void SdlRenderer::bind(const TargetLevel& level) {
    current_ = level;
    bound_ = true;
    SDL_SetRenderTarget(renderer_, level.texture);
    // Nothing is drawn into a letterbox's bars (a node half off the screen stays cut at its edge).
    const bool whole = level.area.origin.x <= 0 && level.area.origin.y <= 0 &&
                       level.area.size.width >= static_cast<float>(level.width) &&
                       level.area.size.height >= static_cast<float>(level.height);
    if (whole) {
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
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

SDL_BlendMode SdlRenderer::blendModeFor(BlendFunc blend) {
    if (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) return SDL_BLENDMODE_BLEND;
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

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count, BlendFunc blend) {
    if (count < 3) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        auto* backend = dynamic_cast<const SdlTexture*>(texture->backend());
        if (!backend || !backend->belongsTo(alive_)) return;  // made by another renderer: nothing we can draw
        tex = backend->texture();
    }
    if (!bound_) bind(frameLevel());
    const SDL_BlendMode mode = blendModeFor(blend);
    if (tex != batchTexture_ || mode != batchBlend_) {
        flush();
        batchTexture_ = tex;
        batchBlend_ = mode;
    }
    // Design points to output pixels of the target's area, y flipped.
    const Rect& a = current_.area;
    const float sx = a.size.width / current_.designW, sy = a.size.height / current_.designH;
    const float h = current_.designH;
    const size_t whole = count - count % 3;
    batch_.reserve(batch_.size() + whole);
    for (size_t i = 0; i < whole; ++i) {
        const Vertex& v = vertices[i];
        batch_.push_back({{a.origin.x + v.position.x * sx, a.origin.y + (h - v.position.y) * sy},
                          {v.color.r, v.color.g, v.color.b, v.color.a},
                          {v.u, v.v}});
    }
}

void SdlRenderer::flush() {
    if (batch_.empty()) return;
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    else
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    if (SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0) != 0 &&
        refused_.insert(batchTexture_).second) {
        // A refused batch draws nothing at all; say so once per texture instead of every frame.
        int w = 0, h = 0;
        if (batchTexture_) SDL_QueryTexture(batchTexture_, nullptr, nullptr, &w, &h);
        log("SdlRenderer: SDL refused a draw of a %dx%d texture: %s", w, h, SDL_GetError());
    }
    batch_.clear();
}

void SdlRenderer::endFrame() {
    flush();
    SDL_RenderFlush(renderer_);
    // Offscreen nothing is ever swapped, so nothing hands the frame to the GL: without a flush
    // per frame Mesa keeps queueing and a long drawn run grows by gigabytes. A flush (rather
    // than a finish) lets the next frame be built while this one is drawn.
    if (flushGl_) flushGl_();
}

void SdlRenderer::present() {
    flush();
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
}

void SdlRenderer::endTarget() {
    flush();
    if (targets_.empty()) {
        bind(frameLevel());
        return;
    }
    TargetLevel back = targets_.back();
    targets_.pop_back();
    bind(back);
}

// ---- reading back -------------------------------------------------------------------------

bool SdlRenderer::readPixels(SDL_Texture* texture, int width, int height, std::vector<uint8_t>& rgba) {
    flush();
    SDL_SetRenderTarget(renderer_, texture);
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    if (!ok) log("SdlRenderer: cannot read pixels: %s", SDL_GetError());
    SDL_SetRenderTarget(renderer_, bound_ ? current_.texture : nullptr);
    return ok;
}

bool SdlRenderer::readFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    const TargetLevel f = frameLevel();
    if (f.width <= 0 || f.height <= 0 || !readPixels(f.texture, f.width, f.height, rgba)) return false;
    width = f.width;
    height = f.height;
    return true;
}

bool SdlRenderer::readTarget(Texture2D* target, std::vector<uint8_t>& rgba, int& width, int& height) {
    auto* backend = target ? dynamic_cast<SdlTexture*>(target->backend()) : nullptr;
    if (!backend || !backend->isTarget() || !backend->belongsTo(alive_)) return false;
    if (!readPixels(backend->texture(), backend->width(), backend->height(), rgba)) return false;
    width = backend->width();
    height = backend->height();
    return true;
}

}  // namespace engine
