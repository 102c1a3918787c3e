// Maps the font names the game asks for to the font files we ship, and keeps the opened fonts.
//
// The map is `fonts/fontmap.txt` under the resource root, one "NAME FILE" a line, FILE relative
// to the fonts folder; '#' starts a comment, blank lines are skipped. Two names are special:
//   default  the font for any name that is not listed (and for an empty name);
//   cjk      the font for a text with characters the mapped font has no glyph for (Chinese).
// A missing map or font file logs one line; the label that asked falls back to `default`.
// The map is read again whenever the resource root changes. Fonts are opened through the
// platform's FontBackend.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/text/FontBackend.h"

namespace engine {

class FontRegistry {
public:
    static FontRegistry& getInstance();

    // The font file for `name` (full path), following the default rule; empty when none is mapped.
    std::string fileForName(const std::string& name);
    // The opened font that can show `text` in `name` at `size` points: the mapped font, else the
    // cjk font when it has the glyphs the mapped font lacks, else the default font. nullptr when
    // no font file can be opened at all.
    Font* fontFor(const std::string& name, int size, const std::string& text);
    // Closes every font and forgets the map (tests, and the shutdown of the app).
    void clear();
    // What the fonts are opened, measured and rendered with.
    FontBackend& backend() { return backend_; }
    // How many fonts are open now.
    size_t openFontCount() const;

private:
    FontRegistry() = default;
    void loadMap();
    // True when `font` has a glyph for every character of the UTF-8 `text`.
    bool hasGlyphs(Font* font, const std::string& text);
    Font* open(const std::string& fullPath, int size);

    std::string loadedRoot_;
    bool loaded_ = false;
    FontBackend& backend_ = platformFontBackend();
    std::map<std::string, std::string> files_;            // name -> full path
    std::map<std::pair<std::string, int>, Font*> fonts_;  // nullptr: failed to open
};

}  // namespace engine
