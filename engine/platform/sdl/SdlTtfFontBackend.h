// Text through SDL_ttf: fonts are TTF_Fonts, rendered blended and converted to RGBA8.
#pragma once

#include "engine/text/FontBackend.h"

namespace engine {

class SdlTtfFontBackend : public FontBackend {
public:
    Font* open(const std::string& fullPath, int size) override;
    void close(Font* font) override;
    void shutdown() override;
    bool hasGlyph(Font* font, uint32_t codepoint) override;
    int textWidth(Font* font, const std::string& text) override;
    int height(Font* font) override;
    int lineSkip(Font* font) override;
    void setLineAlignment(Font* font, TextAlignment align) override;
    bool render(Font* font, const std::string& text, bool multiline, TextImage& out) override;
    std::string lastError() const override;
};

}  // namespace engine
