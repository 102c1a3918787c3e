/*
 * Opens, measures and renders text with SDL_ttf. A Font pointer is a TTF_Font under an opaque
 * type, so the methods may only be given pointers that open returned. The library starts with the
 * first open and runs until shutdown, so fonts have to be closed before that.
 */
#include "engine/platform/sdl/SdlTtfFontBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
TTF_Font* ttf(Font* font) { return reinterpret_cast<TTF_Font*>(font); }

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
}  // namespace

FontBackend& platformFontBackend() {
    static SdlTtfFontBackend backend;
    return backend;
}

Font* SdlTtfFontBackend::open(const std::string& fullPath, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("fonts: cannot start the font library (%s)", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), size);
    if (!font) log("fonts: cannot open %s (%s)", fullPath.c_str(), TTF_GetError());
    return reinterpret_cast<Font*>(font);
}

void SdlTtfFontBackend::close(Font* font) { TTF_CloseFont(ttf(font)); }

// SDL_ttf counts its initialisations, so a single TTF_Quit may leave it running; the loop unwinds
// the count to zero. A later open then starts it again.
void SdlTtfFontBackend::shutdown() {
    while (TTF_WasInit() > 0) TTF_Quit();
}

bool SdlTtfFontBackend::hasGlyph(Font* font, uint32_t codepoint) {
    return TTF_GlyphIsProvided32(ttf(font), codepoint) != 0;
}

int SdlTtfFontBackend::textWidth(Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(ttf(font), text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int SdlTtfFontBackend::height(Font* font) { return TTF_FontHeight(ttf(font)); }

int SdlTtfFontBackend::lineSkip(Font* font) { return TTF_FontLineSkip(ttf(font)); }

// The alignment is stored in the font, so it has to be set before a multiline render and stays for
// later ones.
void SdlTtfFontBackend::setLineAlignment(Font* font, TextAlignment align) {
    TTF_SetFontWrappedAlign(ttf(font), wrapAlign(align));
}

bool SdlTtfFontBackend::render(Font* font, const std::string& text, bool multiline, TextImage& out) {
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines at newlines only.
    SDL_Surface* rendered = multiline ? TTF_RenderUTF8_Blended_Wrapped(ttf(font), text.c_str(), white, 0)
                                      : TTF_RenderUTF8_Blended(ttf(font), text.c_str(), white);
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness.
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Surface rows may be padded (pitch above width * 4) while the output is tightly packed, hence
    // the copy row by row. The width test keeps an empty image from indexing an empty vector.
    for (int row = 0; rgba->w > 0 && row < rgba->h; ++row) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        std::copy_n(src, static_cast<size_t>(rgba->w) * 4, &out.rgba[static_cast<size_t>(row) * rgba->w * 4]);
    }
    SDL_FreeSurface(rgba);
    return true;
}

std::string SdlTtfFontBackend::lastError() const { return TTF_GetError(); }

}  // namespace engine
