// The browser build ships its fonts cut to the characters of the text tables (tools/subset-fonts).
// Every character of every text of both tables must still have a glyph in the font the game
// picks for it, for every font name the game asks for. The cut is made from the real assets
// into a folder of its own and read through the game's own table and font look-ups; a cut made
// from a pack whose tables are empty must fail the same check, so the check can tell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/EncodeUtil.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/FontRegistry.h"
#include "support/ProcessReset.h"

namespace fs = std::filesystem;

namespace {

const char* const kTables[] = {"localinfo/Utf8CodeInfo.txt", "localinfo/Utf8CodeInfo-en.txt"};
// every name of fonts/fontmap.txt that a label asks for
const char* const kFontNames[] = {"MarkerFelt-Thin", "HiraKakuProN-W6", "Arial", "default"};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The keys of a table: the first word of every line after the header.
std::vector<std::string> keysOf(const std::string& table) {
    std::vector<std::string> keys;
    size_t from = table.find('\n');
    while (from != std::string::npos && from + 1 < table.size()) {
        const size_t end = table.find('\n', from + 1);
        const std::string line = table.substr(from + 1, end == std::string::npos ? std::string::npos : end - from - 1);
        const size_t space = line.find(' ');
        if (space != std::string::npos && space > 0) keys.push_back(line.substr(0, space));
        from = end;
    }
    return keys;
}

std::vector<uint32_t> codepoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

class WebFontCutTest : public ::testing::Test {
protected:
    void SetUp() override {
        processReset.setUp();
        std::string pattern = (fs::temp_directory_path() / "holdline-fontcut-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        engine::FontRegistry::getInstance().clear();
        engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
        processReset.tearDown();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A resource root at `root` whose fonts are cut by tools/subset-fonts from the pack `from`.
    void cutInto(const fs::path& from, const fs::path& root) {
        fs::create_directories(root / "fonts");
        fs::copy_file(fs::path(HOLDLINE_ASSETS) / "fonts/fontmap.txt", root / "fonts/fontmap.txt");
        const std::string command = "/usr/bin/python3 '" + std::string(HOLDLINE_SOURCE) + "/tools/subset-fonts' '" +
                                    from.string() + "' '" + (root / "fonts").string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "tools/subset-fonts failed (python3-fonttools missing?)";
    }

    // "KEY U+XXXX in NAME" for every character of the tables' texts that the font the game
    // picks under `root` cannot draw.
    std::vector<std::string> missingGlyphs(const fs::path& root) {
        std::vector<std::string> missing;
        auto& fonts = engine::FontRegistry::getInstance();
        for (const char* table : kTables) {
            engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
            EncodeUtil::clearTable();
            EXPECT_TRUE(EncodeUtil::LoadUTF8Code((fs::path(HOLDLINE_ASSETS) / table).string().c_str()));
            const std::vector<std::string> keys = keysOf(readAll(fs::path(HOLDLINE_ASSETS) / table));
            EXPECT_GT(keys.size(), 30u) << table;
            engine::FileUtils::getInstance().setResourceRoot(root.string());
            for (const std::string& key : keys) {
                const std::string text = EncodeUtil::strToUTF8(key.c_str());
                for (const char* name : kFontNames) {
                    engine::Font* font = fonts.fontFor(name, 24, text);
                    if (!font) {
                        missing.push_back(key + " has no font in " + name);
                        continue;
                    }
                    for (uint32_t cp : codepoints(text)) {
                        if (cp == '\n' || cp == '\r' || cp == '\t' || fonts.backend().hasGlyph(font, cp)) continue;
                        char code[16];
                        std::snprintf(code, sizeof code, "U+%04X", cp);
                        missing.push_back(std::string(table) + " " + key + " " + code + " in " + name);
                    }
                }
            }
        }
        return missing;
    }

    fs::path dir_;
    support::ProcessReset processReset{support::kTexts};
};

}  // namespace

TEST_F(WebFontCutTest, EveryCharacterOfBothTablesHasAGlyphInTheCutFonts) {
    const fs::path root = dir_ / "cut";
    cutInto(HOLDLINE_ASSETS, root);
    // the cut is what a page downloads: far smaller than the fonts it came from
    EXPECT_LT(fs::file_size(root / "fonts/wqy-microhei.ttc"),
              fs::file_size(fs::path(HOLDLINE_ASSETS) / "fonts/wqy-microhei.ttc") / 10);
    const std::vector<std::string> missing = missingGlyphs(root);
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph, the first: " << missing.front();
}

TEST_F(WebFontCutTest, ACutThatLeavesOutTheTablesIsCaught) {
    // a pack whose tables hold only their headers: the cut keeps ASCII alone
    const fs::path pack = dir_ / "pack";
    fs::create_directories(pack / "localinfo");
    fs::copy(fs::path(HOLDLINE_ASSETS) / "fonts", pack / "fonts");
    for (const char* table : kTables) {
        const std::string all = readAll(fs::path(HOLDLINE_ASSETS) / table);
        std::ofstream(pack / table, std::ios::binary) << all.substr(0, all.find('\n') + 1);
    }
    const fs::path root = dir_ / "cut";
    cutInto(pack, root);
    EXPECT_FALSE(missingGlyphs(root).empty());
}
