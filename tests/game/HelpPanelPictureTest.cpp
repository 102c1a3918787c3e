// The help panel as the player sees it, drawn offscreen in both languages: its seven lines are
// one block at one size. Each line starts with the same mark ("- " then a capital in English,
// "●" in Chinese), so the height of that first capital or bullet is the line's size in pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/RenderTestFixture.h"
#include "BattleFixture.h"
#include "engine/base/Language.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "menus/LoadGame.h"
#include "menus/MainMenuScene.h"

namespace {

// The panel (680 x 440) stands centred on the screen; its lines start 50 points in and 92 down,
// 38.4 apart (24-point lines at 1.6).
constexpr int kPanelLeft = 480 - 340, kPanelTop = 320 - 220;
constexpr int kLines = 7;

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Ink: the panel's dark brown text on its light sheet (rows from the top).
    bool ink(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000 < 110;
    }
};

// The height in pixels of the `nth` (0 first) run of inked columns of line `line`.
int markHeight(const Frame& f, int line, int nth) {
    const int top = kPanelTop + 92 + static_cast<int>(line * 38.4f) - 4;
    const int bottom = top + 34;
    const int left = kPanelLeft + 44, right = kPanelLeft + 140;
    int run = -1, x = left;
    while (x < right) {
        bool inked = false;
        for (int y = top; y < bottom && !inked; ++y) inked = f.ink(x, y);
        if (!inked) {
            ++x;
            continue;
        }
        ++run;
        int high = bottom, low = top;
        for (; x < right; ++x) {
            bool column = false;
            for (int y = top; y < bottom; ++y)
                if (f.ink(x, y)) {
                    column = true;
                    high = std::min(high, y);
                    low = std::max(low, y);
                }
            if (!column) break;
        }
        if (run == nth) return low - high + 1;
    }
    return -1;
}

class HelpPanelPictureTest : public BattleFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Language::setOverride(GetParam());
        engine::Director::getInstance().setRenderer(&rendertest::offscreenRenderer());
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        LoadGame::loadSheets();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setRenderer(nullptr);
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();  // the next suite loads them again
        engine::Language::setOverride("");
        BattleFixture::TearDown();
    }
};

}  // namespace

TEST_P(HelpPanelPictureTest, EveryLineOfTheHelpIsAtOneSize) {
    auto* menu = openScene<MainMenuScene>(MainMenuScene::scene());
    ASSERT_NE(menu, nullptr);
    menu->callBackFromMenu(dynamic_cast<engine::Node*>(menu->getChildByTag(MainMenuScene::kMenuTag))
                               ->getChildByTag(MainMenuScene::kHelpTag));
    frames(1);
    Frame f;
    ASSERT_TRUE(rendertest::offscreenRenderer().readFrame(f.rgba, f.width, f.height));
    ASSERT_EQ(f.width, 960);
    // English: the capital after the dash; Chinese: the bullet itself.
    const int mark = std::string(GetParam()) == "en" ? 1 : 0;
    std::vector<int> heights;
    for (int line = 0; line < kLines; ++line) heights.push_back(markHeight(f, line, mark));
    for (int line = 0; line < kLines; ++line) {
        SCOPED_TRACE("line " + std::to_string(line + 1));
        EXPECT_GT(heights[line], 8) << "a mark is drawn there";
        EXPECT_EQ(heights[line], heights[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpPanelPictureTest, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });
