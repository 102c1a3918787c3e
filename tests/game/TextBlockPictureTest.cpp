// Blocks of text on our pictures as the player sees them, drawn offscreen: each block is at one
// size. The help panel's seven lines start with the same mark ("- " then a capital in English,
// "●" in Chinese), so the height of that first capital or bullet is the line's size in pixels;
// the gun-switch caption's two lines are mostly small letters, so the usual height of their
// inked columns is their x-height.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../engine/RenderTestFixture.h"
#include "GameFixture.h"
#include "RealPictures.h"
#include "engine/base/Language.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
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
    bool darkInk = true;  // the help's dark brown on its light sheet; else the caption's white
    bool ink(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        const int l = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
        return darkInk ? l < 110 : l > 200;
    }
};

// The height in pixels of the `nth` (0 first) run of inked columns in the box of rows
// [top, bottom) and columns [left, right), rows from the top of the screen.
int markHeight(const Frame& f, int top, int bottom, int left, int right, int nth) {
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

// The median height of the inked columns in the box: for a line of mostly small letters, its
// x-height.
int usualColumnHeight(const Frame& f, int top, int bottom, int left, int right) {
    std::vector<int> heights;
    for (int x = left; x < right; ++x) {
        int high = bottom, low = top - 1;
        for (int y = top; y < bottom; ++y)
            if (f.ink(x, y)) {
                high = std::min(high, y);
                low = std::max(low, y);
            }
        if (low >= high) heights.push_back(low - high + 1);
    }
    if (heights.empty()) return -1;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
}

class TextBlockPictureTest : public GameFixture {
protected:
    // The pictures of `lang` drawn for real, through the GL renderer.
    void useLanguage(const char* lang) {
        engine::Language::setOverride(lang);
        realpictures::start();
        LoadGame::loadSheets();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        realpictures::stop();
        engine::Language::setOverride("");
        GameFixture::TearDown();
    }
};

class HelpPanelPictureTest : public TextBlockPictureTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        TextBlockPictureTest::SetUp();
        useLanguage(GetParam());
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
    for (int line = 0; line < kLines; ++line) {
        const int top = kPanelTop + 92 + static_cast<int>(line * 38.4f) - 4;
        heights.push_back(markHeight(f, top, top + 34, kPanelLeft + 44, kPanelLeft + 140, mark));
    }
    for (int line = 0; line < kLines; ++line) {
        SCOPED_TRACE("line " + std::to_string(line + 1));
        EXPECT_GT(heights[line], 8) << "a mark is drawn there";
        EXPECT_EQ(heights[line], heights[0]);
    }
}

// English only: Chinese has no small letters to compare.
TEST_F(TextBlockPictureTest, TheGunSwitchCaptionsTwoLinesAreAtOneSize) {
    useLanguage("en");
    // The caption alone on the screen, its picture's top left at (300, 200) from the top left.
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("teach_17.png");
    ASSERT_NE(caption, nullptr);
    caption->setAnchorPoint({0, 1});
    caption->setPosition(300, 640 - 200);
    scene->addChild(caption);
    engine::Director::getInstance().runWithScene(scene);
    frames(1);
    Frame f;
    f.darkInk = false;
    ASSERT_TRUE(rendertest::offscreenRenderer().readFrame(f.rgba, f.width, f.height));
    // The card (240 x 96) stands 100 in; its two lines are centred 14.85 above and below its middle.
    const int middle = 200 + 48, left = 300 + 100 + 10, right = 300 + 100 + 230;
    const int first = usualColumnHeight(f, middle - 28, middle, left, right);   // "Tap an arrow to"
    const int second = usualColumnHeight(f, middle, middle + 28, left, right);  // "use your new gun"
    EXPECT_GT(first, 6) << "the first line is drawn";
    EXPECT_NEAR(first, second, 1) << "small letters of one size stand as high";
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpPanelPictureTest, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });
