#include "engine/text/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/LineBreaker.h"

namespace engine {

namespace {
bool hasBox(const Size& box) { return box.width > 0 && box.height > 0; }

int fontSizeFor(float points) { return std::max(1, static_cast<int>(std::lround(points))); }

LineBreaker::Measure measureIn(TTF_Font* font) {
    return [font](const std::string& piece) {
        int w = 0, h = 0;
        if (!piece.empty()) TTF_SizeUTF8(font, piece.c_str(), &w, &h);
        return static_cast<float>(w);
    };
}

int wrapAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// Copies an RGBA32 surface into `out` (width `outW`, height `outH`) at (x, y), clipping.
void blit(SDL_Surface* rgba, std::vector<uint8_t>& out, int outW, int outH, int x, int y) {
    for (int row = 0; row < rgba->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= outH) continue;
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= outW) continue;
            std::copy_n(src + col * 4, 4, &out[(static_cast<size_t>(dy) * outW + dx) * 4]);
        }
    }
}
}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createWithInit(new Label(), text, fontName, fontSize, Size(), TextAlignment::Left);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
                     TextAlignment align) {
    return createWithInit(new Label(), text, fontName, fontSize, box, align);
}

Label::~Label() = default;

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
                 TextAlignment align) {
    Sprite::init();
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    box_ = box;
    align_ = align;
    rasterise();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rasterise();
}

Size Label::measureText(const std::string& text, const std::string& fontName, float fontSize, float wrapWidth) {
    TTF_Font* font = FontRegistry::getInstance().fontFor(fontName, fontSizeFor(fontSize), text);
    if (!font || text.empty()) return {};
    const LineBreaker::Measure measure = measureIn(font);
    const std::vector<std::string> lines = wrapWidth > 0 ? LineBreaker::breakLines(text, wrapWidth, measure)
                                                         : LineBreaker::breakLines(text, 1e9f, measure);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, measure(line));
    return {widest, static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(lines.size()))};
}

void Label::rasterise() {
    const bool boxed = hasBox(box_);
    const Size empty = boxed ? box_ : Size();
    const int size = fontSizeFor(fontSize_);
    TTF_Font* font = FontRegistry::getInstance().fontFor(fontName_, size, text_);
    if (!font || text_.empty()) {
        if (!font) log("label: no font for \"%s\"; the text \"%s\" is not shown", fontName_.c_str(), text_.c_str());
        setTexture(nullptr);
        setContentSize(empty);
        return;
    }
    Renderer* renderer = Director::getInstance().getRenderer();
    pictureDue_ = !renderer || renderer->isNull();
    if (pictureDue_) {
        setTexture(nullptr);
        measure(font);
        return;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = nullptr;
    if (boxed) {
        TTF_SetFontWrappedAlign(font, wrapAlign(align_));
        // Our own line breaks; the font only splits at the line feeds.
        const std::string lines = LineBreaker::wrap(text_, box_.width, measureIn(font));
        rendered = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), white, 0);
    } else {
        // A line break in a box-less label still starts a new line.
        rendered = text_.find('\n') == std::string::npos
                       ? TTF_RenderUTF8_Blended(font, text_.c_str(), white)
                       : TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, 0);
    }
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!rgba) {
        log("label: cannot render \"%s\" (%s)", text_.c_str(), TTF_GetError());
        setTexture(nullptr);
        setContentSize(empty);
        return;
    }
    int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> pixels;
    if (boxed) {
        w = std::max(1, static_cast<int>(std::ceil(box_.width)));
        h = std::max(1, static_cast<int>(std::ceil(box_.height)));
        pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        int x = align_ == TextAlignment::Left ? 0 : align_ == TextAlignment::Center ? (w - rgba->w) / 2 : w - rgba->w;
        blit(rgba, pixels, w, h, x, 0);
    } else {
        pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        blit(rgba, pixels, w, h, 0, 0);
    }
    SDL_FreeSurface(rgba);

    auto backend = renderer->createTexture(w, h, pixels.data());
    if (!backend) {
        log("label: the renderer made no texture for \"%s\"", text_.c_str());
        setTexture(nullptr);
        setContentSize(boxed ? box_ : Size(static_cast<float>(w), static_cast<float>(h)));
        return;
    }
    setTexture(Texture2D::create(std::move(backend), w, h));
    if (boxed) setContentSize(box_);
}

void Label::measure(TTF_Font* font) {
    if (hasBox(box_)) {
        setContentSize(box_);
        return;
    }
    // A line break starts a new line; the lines stand one line skip apart.
    int width = 0, lines = 0;
    for (size_t start = 0;; ++lines) {
        const size_t end = text_.find('\n', start);
        const std::string line = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) width = std::max(width, w);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    int height = TTF_FontHeight(font);
    if (lines > 0) height = (lines + 1) * TTF_FontLineSkip(font);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
}

void Label::draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) {
    if (pictureDue_ && !renderer.isNull()) rasterise();
    Sprite::draw(renderer, world, state);
}

}  // namespace engine
