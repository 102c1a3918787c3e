// The title: its caption, the half second it stays, the sheets of the device language and the
// three advertisement calls before the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeCalls.h"
#include "app/GameGlobals.h"
#include "battle/Loading.h"
#include "bridge/EncodeUtil.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/Label.h"
#include "menus/LoadGame.h"
#include "menus/MainMenuScene.h"
#include "menus/TypeScene.h"
#include "support/ProcessReset.h"

namespace {

// Runs the title on a bare director, without the battle fixtures, and steps time by hand. Sprite
// frames, resource root and language outlive a single test, so each test starts and ends by
// putting them back.
class LoadGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        processReset.setUp();
        // The frame cache is shared by the whole process. Left-over frames would make it look as
        // if the title had loaded its sheets too early.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().setResourceRoot(std::string(HOLDLINE_FIXTURES) + "/title_sheets");
    }
    void TearDown() override {
        processReset.tearDown();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::Language::setOverride("");
    }
    // Steps the main loop by the fixed step, so 30 calls make exactly the half second that the
    // title lasts.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoopStep(engine::Director::kFixedStep);
    }
    // The screen's layer is the first child of its scene. Returns null without a running scene or
    // with an empty one, where front() would be undefined.
    engine::Node* runningLayer() const {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene && scene->getChildrenCount() ? scene->getChildren().front() : nullptr;
    }
    static std::string dumpSettings() {
        std::string out;
        for (const auto& e : engine::SettingsStore::getInstance().entries()) out += e.key + ";";
        return out;
    }
    support::ProcessReset processReset;
};

TEST_F(LoadGameTest, TheCaptionStandsAtTheWindowCentre) {
    engine::Director::getInstance().runWithScene(LoadGame::scene());
    auto* title = dynamic_cast<LoadGame*>(runningLayer());
    ASSERT_NE(title, nullptr);
    // The caption is the title's only child, which is why the tests may take the front one without
    // a tag.
    ASSERT_EQ(title->getChildrenCount(), 1u);
    auto* caption = dynamic_cast<engine::Label*>(title->getChildren().front());
    ASSERT_NE(caption, nullptr);
    // Half of a 960 by 640 window; with the anchor at its middle, the text is centred on that
    // point.
    EXPECT_EQ(caption->getPosition(), engine::Vec2(480, 320));
    EXPECT_EQ(caption->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(caption->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(caption->getZOrder(), 0);
    // The text table is empty here, so the caption says so.
    EXPECT_EQ(caption->getString(), "Not found !!!");
}

TEST_F(LoadGameTest, HalfASecondInTheTitleStartsTheAdsShowsTheBannerAndAsksForTheStartAdOnce) {
    // Recording begins before the title runs, so a call made while the scene is being set up would
    // be seen too.
    BridgeCalls bridge;
    engine::Director::getInstance().runWithScene(LoadGame::scene());
    // One frame short of the half second: the calls must not come early.
    frames(29);
    EXPECT_TRUE(bridge.lines.empty());
    frames(1);
    const std::vector<std::string> want = {
        "com/MorvaneIn GetInstance InitAds ()V",
        "com/MorvaneIn GetInstance ShowBannerAd ()V",
        "com/MorvaneIn GetInstance ShowFullAds (Ljava/lang/String;)V gamestart",
    };
    EXPECT_EQ(bridge.lines, want);
    frames(60);  // the main menu asks for nothing by itself
    EXPECT_EQ(bridge.lines, want);
}

// A device language and the frame size that tells which language's sheets were loaded.
struct LanguageCase {
    const char* lang;
    float wordsFrameSize;  // the fixture's Chinese frames are 2 x 2, the English ones 3 x 3
};

TEST_F(LoadGameTest, AfterHalfASecondTheSheetsOfTheLanguageAreLoadedAndTheMenuRuns) {
    // French stands for a language without sheets of its own; it gets the English ones.
    for (const LanguageCase c : {LanguageCase{"zh", 2}, LanguageCase{"en", 3}, LanguageCase{"fr", 3}}) {
        SCOPED_TRACE(c.lang);
        engine::Language::setOverride(c.lang);
        engine::Director::getInstance().reset();
        // The frames of the previous language have the same names, so they must be gone before the
        // next title runs.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::Director::getInstance().runWithScene(LoadGame::scene());
        frames(29);
        EXPECT_NE(dynamic_cast<LoadGame*>(runningLayer()), nullptr);
        // The title loads nothing up to its last frame; the sheets and the change of screen both
        // come in frame 30.
        EXPECT_EQ(engine::SpriteFrameCache::getInstance().size(), 0u);
        frames(1);
        EXPECT_NE(dynamic_cast<MainMenuScene*>(runningLayer()), nullptr);
        auto& cache = engine::SpriteFrameCache::getInstance();
        // The eight names are the same for every language, so this shows only that the sheets are
        // there. The size of the words frames, checked next, shows which ones they are.
        EXPECT_EQ(cache.frameNames(),
                  (std::vector<std::string>{"common1.png", "common2.png", "common3.png", "common4.png", "startGame.png",
                                            "startGame1.png", "words1.png", "words2.png"}));
        for (const char* words : {"words1.png", "words2.png"}) {
            engine::SpriteFrame* frame = cache.spriteFrameByName(words);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->getRect().size.width, c.wordsFrameSize) << words;
        }
        // Only once: the title is gone.
        frames(60);
        EXPECT_NE(dynamic_cast<MainMenuScene*>(runningLayer()), nullptr);
    }
}

// The shipped sheets: both languages give the same frame names, drawn from their own textures.
TEST_F(LoadGameTest, TheShippedLanguagePairsHoldTheSameNamesFromTheirOwnTextures) {
    auto& files = engine::FileUtils::getInstance();
    // Replaces the fixture root from SetUp with the real assets, which is why this test can be
    // skipped where they lack the sheets.
    files.setResourceRoot(HOLDLINE_ASSETS);
    if (!files.isFileExist("GamePhoto1.plist")) GTEST_SKIP() << "the asset pack has no sprite sheets yet";
    std::vector<std::string> names[2];
    const char* langs[2] = {"zh", "en"};
    const char* own[2] = {"GamePhoto_cn", "GamePhoto_en"};
    const char* other[2] = {"GamePhoto_en", "GamePhoto_cn"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(langs[i]);
        engine::Language::setOverride(langs[i]);
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::Director::getInstance().runWithScene(LoadGame::scene());
        frames(30);
        auto& cache = engine::SpriteFrameCache::getInstance();
        names[i] = cache.frameNames();
        int fromLanguageSheets = 0;
        for (const std::string& name : names[i]) {
            const std::string& texture = cache.spriteFrameByName(name)->getTexture()->getPath();
            // A single frame drawn from the other language's texture would show foreign text on a
            // button.
            EXPECT_EQ(texture.find(other[i]), std::string::npos) << name << " from " << texture;
            if (texture.find(own[i]) != std::string::npos) ++fromLanguageSheets;
        }
        // Without this count the loop above would also pass if no language sheet had been loaded
        // at all.
        EXPECT_GT(fromLanguageSheets, 0);
    }
    // The game asks for frames by name whatever the language is, so a name missing from one set
    // would leave a hole in that language only.
    EXPECT_EQ(names[0], names[1]);
}

// Through the title into the menu, whose start button opens the loading screen of the battle.
TEST_F(LoadGameTest, TheStartButtonOfTheMenuAfterTheTitleOpensTheDifficultySelect) {
    auto& director = engine::Director::getInstance();
    director.runWithScene(LoadGame::scene());
    frames(30);
    ASSERT_NE(dynamic_cast<MainMenuScene*>(runningLayer()), nullptr);
    const std::string settingsBefore = dumpSettings();
    // The start button stands at (850, 153); window pixels count from the top left.
    const engine::Vec2 pixel(850, 640 - 153);
    // Begin and end carry the same finger and point and wait in the queue together, so the one
    // frame below handles a whole tap.
    director.queueEvent({engine::InputEvent::Type::TouchesBegan, {{1, pixel}}});
    director.queueEvent({engine::InputEvent::Type::TouchesEnded, {{1, pixel}}});
    frames(1);
    EXPECT_NE(dynamic_cast<TypeScene*>(runningLayer()), nullptr);
    EXPECT_EQ(dumpSettings(), settingsBefore);  // starting writes nothing
}

TEST_F(LoadGameTest, ATouchBesideTheStartButtonKeepsTheMenu) {
    auto& director = engine::Director::getInstance();
    director.runWithScene(LoadGame::scene());
    frames(30);
    // 50 pixels left of the button's centre at the same height: just far enough to miss it.
    const engine::Vec2 pixel(800, 640 - 153);
    director.queueEvent({engine::InputEvent::Type::TouchesBegan, {{1, pixel}}});
    director.queueEvent({engine::InputEvent::Type::TouchesEnded, {{1, pixel}}});
    frames(1);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(runningLayer()), nullptr);
}

}  // namespace
