// Every text of both text tables, laid out in the font, size and box of the place that shows it,
// must fit that place. A key whose place is unknown fails too, so a new text gets a place here.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/Label.h"
#include "hud/InfoBar.h"

using engine::Label;
using engine::Size;

namespace {

// Where a text is shown: its font and size, and the room it has. A height of 0 means one line.
struct Place {
    const char* what;
    const char* font;
    float size;
    float width, height;
};

// The inside of each box, measured on its picture (borders, the bubble's tail and the stars of
// the plate left out).
const Place kPlate{"message plate (596 x 78)", "MarkerFelt-Thin", 36, 520, 0};
const Place kBubble{"kill bubble (132 x 72, text from (5, 55) down to its border)", "MarkerFelt-Thin", 16, 120, 42};
const Place kTalk{"story talk box (text from (250, 100) down to the box's border)", "MarkerFelt-Thin", 24, 420, 87};
const Place kBanner{"burst banner (lb_comb 220 wide, text from x 30)", "MarkerFelt-Thin", 16, 185, 0};
const Place kEnemyBubble{"enemy bubble (132 x 72)", "HiraKakuProN-W6", 12, 120, 0};
const Place kCaption{"loading caption", "MarkerFelt-Thin", 36, 900, 0};
const Place kOwnedField{"gun list's price field (from the gun's box to the coin)", "MarkerFelt-Thin", 26, 140, 0};
const Place kWinLine{"win screen's gift line (x 220..640 of the panel)", "MarkerFelt-Thin", 24, 420, 0};
const Place kBossBar{"boss bar (the trough's inside, 360 wide, 10 kept at each end)", "MarkerFelt-Thin", 18, 340, 0};
const Place kSaveNotice{"save notice (one line across the 960-wide window, its band 12 wider each side)",
                        "MarkerFelt-Thin", 22, 920, 0};

struct Entry {
    std::string key, text;
};

// The entries of a text asset: "KEY TEXT" lines after the header, CR LF line ends.
std::vector<Entry> readTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Entry> out;
    size_t from = all.find('\n');
    while (from != std::string::npos && from + 1 < all.size()) {
        const size_t end = all.find('\n', from + 1);
        std::string line = all.substr(from + 1, end == std::string::npos ? std::string::npos : end - from - 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t space = line.find(' ');
        if (space != std::string::npos && space + 1 < line.size())
            out.push_back({line.substr(0, space), line.substr(space + 1)});
        from = end;
    }
    return out;
}

std::string textOf(const std::vector<Entry>& table, const std::string& key) {
    for (const Entry& e : table)
        if (e.key == key) return e.text;
    return "";
}

// Each key with the texts it is shown in (a key can be part of a longer message) and where.
std::vector<std::pair<std::string, Place>> showings(const std::vector<Entry>& table, const Entry& e) {
    const std::string r1 = textOf(table, "Reward1"), r2 = textOf(table, "Reward2");
    auto is = [&](const char* pattern) { return std::regex_match(e.key, std::regex(pattern)); };
    if (is("Buy[123]") || e.key == "NotHere") return {{e.text, kPlate}};
    if (e.key == "Owned") return {{e.text, kOwnedField}};
    if (is("EventTalk[0-5]")) return {{e.text, kTalk}};
    if (is("HitTalk[0-9]+")) return {{e.text, kBubble}};
    if (is("Talk1[1-5]")) return {{e.text, kEnemyBubble}};
    if (e.key == "LoadGame") return {{e.text, kCaption}};
    if (e.key == "FirstWinBonus") return {{e.text + "10000", kWinLine}};
    if (e.key == "BossName") return {{e.text, kBossBar}};
    if (e.key == "SaveFailed") return {{e.text, kSaveNotice}};
    if (is("Save[A-Za-z]+")) return {{textOf(table, "SaveFailed") + e.text, kSaveNotice}};
    if (is("Gun[0-9]+")) return {{r1 + e.text, kPlate}};  // the dropped gun's plate
    if (e.key == "Reward1" || e.key == "Reward2")
        // The timed reward with the largest amount there is, and the burst bonus of 500.
        return {{r1 + std::to_string(INT_MAX) + r2, kPlate}, {r1 + "500" + r2, kBanner}};
    if (e.key == "Back" || e.key == "Areyousureexitgame") return {{"", {"the platform's own dialog", "", 0, 0, 0}}};
    return {};
}

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        quiet_ = engine::setLogSink([](const std::string&) {});
        engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
    }
    void TearDown() override { engine::setLogSink(quiet_); }
    engine::LogSink quiet_;
};

}  // namespace

TEST_F(TextFitTest, EveryTextOfBothTablesFitsWhereItIsShown) {
    for (const char* file : {"localinfo/Utf8CodeInfo.txt", "localinfo/Utf8CodeInfo-en.txt"}) {
        const std::vector<Entry> table = readTable(std::string(HOLDLINE_ASSETS) + "/" + file);
        ASSERT_GT(table.size(), 30u) << file;
        for (const Entry& e : table) {
            const auto places = showings(table, e);
            EXPECT_FALSE(places.empty()) << file << ": no known place shows " << e.key;
            for (const auto& [text, place] : places) {
                if (!*place.font) continue;  // not drawn by the game
                const Size laid = Label::measureText(text, place.font, place.size, place.height > 0 ? place.width : 0);
                ASSERT_GT(laid.height, 0) << "no font for " << place.font;
                EXPECT_LE(laid.width, place.width)
                    << file << " " << e.key << " \"" << text << "\" in the " << place.what;
                if (place.height > 0) {
                    const Size line = Label::measureText(text, place.font, place.size, 0);
                    EXPECT_LE(laid.height, place.height)
                        << file << " " << e.key << " \"" << text << "\" takes " << laid.height / line.height
                        << " lines (" << laid.height << " pt) in the " << place.what;
                }
            }
        }
    }
}

TEST_F(TextFitTest, RewardCountdownFitsItsPlate) {
    // The countdown sits at (50, 20) on the reward button; the plate's inside runs from x 5.
    const Size laid = Label::measureText("00:00:00", "MarkerFelt-Thin", InfoBar::kCountdownFontSize, 0);
    EXPECT_LE(laid.width, 90);
}
