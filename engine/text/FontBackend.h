// What labels rasterise text with: the font library behind an interface, as drawing is behind
// Renderer. The FontRegistry opens and caches fonts through it; Label measures and renders
// through it. The platform supplies the one in use (engine/platform/sdl: SDL_ttf).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/TextAlignment.h"

namespace engine {

// An open font of the backend at one size; only the backend looks inside.
class Font;

// Rendered text: white glyphs with their alpha, RGBA8, rows top to bottom.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class FontBackend {
public:
    virtual ~FontBackend() = default;

    // Opens the font file at `size` points, starting the library first when needed; nullptr (and
    // one log line) when either fails.
    virtual Font* open(const std::string& fullPath, int size) = 0;
    virtual void close(Font* font) = 0;
    // Shuts the library down; the next open() starts it again.
    virtual void shutdown() = 0;

    virtual bool hasGlyph(Font* font, uint32_t codepoint) = 0;
    // The width of one line of UTF-8 text; 0 for an empty text or when it cannot be measured.
    virtual int textWidth(Font* font, const std::string& text) = 0;
    virtual int height(Font* font) = 0;
    virtual int lineSkip(Font* font) = 0;
    // How the lines of a multi-line render sit in its width (kept by the font until changed).
    virtual void setLineAlignment(Font* font, TextAlignment align) = 0;
    // Renders `text` in white: one line, or lines broken at its line feeds when `multiline`.
    // False when nothing could be rendered; lastError() then says why.
    virtual bool render(Font* font, const std::string& text, bool multiline, TextImage& out) = 0;
    virtual std::string lastError() const = 0;
};

// The platform's font backend, for as long as the program runs.
FontBackend& platformFontBackend();

}  // namespace engine
