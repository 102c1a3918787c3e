/*
 * Picks a font for a piece of text in three steps: a name becomes a file through the map, a file
 * and size become an opened font through a cache, and the text's characters decide between the
 * mapped font and the cjk one. Lookups by name go through loadMap(), which drops map and cache
 * together when the resource root changes, so a Font pointer obtained earlier is closed by then.
 */
#include "engine/text/FontRegistry.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kMapFile = "fonts/fontmap.txt";

// Decodes the next UTF-8 character at `i` (advancing it); broken bytes read as U+FFFD.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // Advances one byte only, so decoding resumes at the very next byte and the caller's loop
    // still ends.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    i += extra + 1;
    return cp;
}
}  // namespace

bool FontRegistry::hasGlyphs(Font* font, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodepoint(text, i);
        // Layout characters are exempt, or a line feed could push a whole text to the cjk font.
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!backend_.hasGlyph(font, cp)) return false;
    }
    return true;
}

FontRegistry& FontRegistry::getInstance() {
    static FontRegistry instance;
    return instance;
}

void FontRegistry::loadMap() {
    const FileUtils& files = FileUtils::getInstance();
    if (loaded_ && loadedRoot_ == files.resourceRoot()) return;
    // Must precede the two assignments below, since clear() resets both.
    clear();
    loaded_ = true;
    loadedRoot_ = files.resourceRoot();
    if (!files.isFileExist(kMapFile)) {
        log("fonts: no %s under %s; labels have no font", kMapFile, loadedRoot_.c_str());
        return;
    }
    std::istringstream in(files.getStringFromFile(kMapFile));
    const std::string folder = files.fullPathForFilename("fonts/");
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string name, file;
        if (!(fields >> name)) continue;
        if (!(fields >> file)) {
            log("fonts: line \"%s\" of %s has no file", line.c_str(), kMapFile);
            continue;
        }
        files_[name] = folder + file;
    }
}

std::string FontRegistry::fileForName(const std::string& name) {
    loadMap();
    auto it = files_.find(name);
    if (it == files_.end()) it = files_.find("default");
    return it == files_.end() ? std::string() : it->second;
}

Font* FontRegistry::open(const std::string& fullPath, int size) {
    if (fullPath.empty()) return nullptr;
    auto key = std::make_pair(fullPath, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A failed open is cached as nullptr too, so that file and size are not tried again until
    // clear().
    return fonts_[key] = backend_.open(fullPath, size);
}

Font* FontRegistry::fontFor(const std::string& name, int size, const std::string& text) {
    if (size <= 0) size = 1;
    loadMap();
    Font* mapped = open(fileForName(name), size);
    if (!mapped) mapped = open(fileForName("default"), size);
    if (mapped && hasGlyphs(mapped, text)) return mapped;
    auto cjk = files_.find("cjk");
    if (cjk != files_.end()) {
        Font* wide = open(cjk->second, size);
        // With no mapped font, cjk is taken even if it lacks glyphs; otherwise it must cover the
        // whole text.
        if (wide && (!mapped || hasGlyphs(wide, text))) return wide;
    }
    return mapped;
}

size_t FontRegistry::openFontCount() const {
    size_t n = 0;
    for (const auto& [key, font] : fonts_) n += font != nullptr;
    return n;
}

void FontRegistry::clear() {
    // Fonts are closed while the library is still running.
    for (auto& [key, font] : fonts_)
        if (font) backend_.close(font);
    fonts_.clear();
    // The font library itself goes too; the next font asked for starts it again.
    backend_.shutdown();
    files_.clear();
    loaded_ = false;
    loadedRoot_.clear();
}

}  // namespace engine
