// The difficulty select on the headless game: its layout, each difficulty going under
// "GameType" on the way to the level select (and into the next battle), the back button that
// writes nothing, and the menu music a tenth of a second in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/LoadGame.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectLevelScene.h"
#include "menus/TypeScene.h"

namespace {

using engine::Vec2;

// Drives the difficulty select with whole frames and taps, then judges it from outside: by the
// scene now running, the settings store and the calls the recording audio backend has logged. The
// backend is renewed for every test, so music counts start from zero.
class TypeSceneTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::AudioEngine::getInstance().setBackend(nullptr);  // a fresh recording backend
    }
    // Steps one frame before looking up the running scene. The result is null if some other scene
    // runs, so a caller that uses the pointer checks it first.
    TypeScene* open() {
        engine::Director::getInstance().runWithScene(TypeScene::scene());
        frames(1);
        return running<TypeScene>();
    }
    // Every key with its value, for "nothing else was written".
    static std::string dumpSettings(const char* except = "") {
        std::string out;
        // Entries are joined in the store's own order, so two dumps match only if keys, values and
        // order all agree.
        for (const auto& e : store().entries())
            if (e.key != except) out += e.key + "=" + e.value.asString() + ";";
        return out;
    }
    // Counts over the whole call log, not since the last call. Only looped plays of the menu track
    // count, and the reference cast throws if the backend is not a recording one.
    static int musicStarts() {
        int n = 0;
        for (const auto& call :
             dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::getInstance().backend()).calls())
            if (call.op == "playMusic" && call.path == "music/mu_menu.mp3" && call.loop) ++n;
        return n;
    }
};

struct PieceCase {
    const char* frame;  // nullptr: the background image file
    Vec2 at;
    int z;
};

TEST_F(TypeSceneTest, TheBoardsTitleAndFourButtonsStandInPlace) {
    TypeScene* screen = open();
    ASSERT_NE(screen, nullptr);
    const PieceCase pieces[] = {{nullptr, {480, 240}, 0},
                                {"shangbanzi.png", {480, 578}, 1},
                                {"typeTitle.png", {480, 585}, 20},
                                {"bottombanzi.png", {480, 50}, 0}};
    for (const PieceCase& p : pieces) {
        SCOPED_TRACE(p.frame ? p.frame : "shopbg1.jpg");
        int found = 0;
        for (engine::Node* child : screen->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // A child that is no sprite, such as the menu, casts to null. The background branch
            // tests for that before it reads the texture; the frame branch hands the pointer on to
            // shows().
            const bool match = p.frame ? shows(sprite, p.frame)
                                       : sprite && sprite->getTexture() &&
                                             sprite->getTexture()->getPath().find("shopbg1.jpg") != std::string::npos;
            if (!match) continue;
            ++found;
            EXPECT_EQ(child->getPosition(), p.at);
            EXPECT_EQ(child->getZOrder(), p.z);
        }
        // Exactly one match: 0 means the piece is missing, 2 that it was added twice.
        EXPECT_EQ(found, 1);
    }

    engine::Menu* menu = nullptr;
    for (engine::Node* child : screen->getChildren())
        if (auto* m = dynamic_cast<engine::Menu*>(child)) menu = m;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 2);
    // With the menu's origin at (0, 0), an item's position is also its screen point, so the later
    // tests tap at these same coordinates.
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0));
    struct ButtonCase {
        int tag;
        Vec2 at;
        const char* normal;
        const char* pressed;
    };
    const ButtonCase buttons[] = {{TypeScene::kEasyTag, {176, 338}, "easy.png", "easy1.png"},
                                  {TypeScene::kHardTag, {480, 338}, "hard.png", "hard1.png"},
                                  {TypeScene::kNightmareTag, {772, 338}, "nightmare.png", "nightmare1.png"},
                                  {TypeScene::kBackTag, {106, 45}, "back.png", "back1.png"}};
    // Together with the four tag lookups below, this rules out a fifth button.
    EXPECT_EQ(menu->getChildrenCount(), 4u);
    for (const ButtonCase& b : buttons) {
        SCOPED_TRACE(b.normal);
        auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(b.tag));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getPosition(), b.at);
        EXPECT_TRUE(shows(item->getNormalImage(), b.normal));
        EXPECT_TRUE(shows(item->getSelectedImage(), b.pressed));
        // The hit test at a button's own position must give that button, not a neighbour
        // overlapping it.
        EXPECT_EQ(menu->itemAt(b.at), item);
    }
}

struct DifficultyCase {
    const char* name;
    Vec2 at;
    int type;
    int before;  // what an earlier choice left in "GameType"
};

TEST_F(TypeSceneTest, EachDifficultyGoesUnderGameTypeAndOpensTheLevelSelect) {
    // In the first three cases the old value differs from the new one, so a tap that writes
    // nothing fails. The last, 3 over 3, shows that choosing the same difficulty again still opens
    // the level select.
    const DifficultyCase cases[] = {{"easy", {176, 338}, 1, 3},
                                    {"hard", {480, 338}, 2, 1},
                                    {"nightmare", {772, 338}, 3, 2},
                                    {"nightmare again", {772, 338}, 3, 3}};
    for (const DifficultyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the level select the previous case ended on, so it cannot pass for this case's
        // result.
        engine::Director::getInstance().reset();
        store().setIntegerForKey(kKeyGameType, c.before);
        store().setIntegerForKey(kKeyStage, 4);
        open();
        // Taken after the screen has opened, so only what the tap writes can make a difference.
        const std::string others = dumpSettings(kKeyGameType);
        tap(c.at);
        EXPECT_EQ(store().getIntegerForKey(kKeyGameType), c.type);
        EXPECT_EQ(dumpSettings(kKeyGameType), others);
        EXPECT_NE(running<SelectLevelScene>(), nullptr);
    }
}

TEST_F(TypeSceneTest, NightmareAfterAnEasyBattleMakesTheNextBattleNightmare) {
    build(0, 1);
    ASSERT_EQ(iType, 1);
    engine::Director::getInstance().replaceScene(TypeScene::scene());
    frames(1);
    ASSERT_NE(running<TypeScene>(), nullptr);
    tap({772, 338});
    ASSERT_NE(running<SelectLevelScene>(), nullptr);
    // The battle is entered directly, without picking a level, so the tap on nightmare is the only
    // choice made between the two battles.
    engine::Director::getInstance().replaceScene(Game::scene());
    frames(1);
    EXPECT_EQ(iType, 3);
}

TEST_F(TypeSceneTest, BackReturnsToTheMainMenuAndWritesNothing) {
    store().setIntegerForKey(kKeyGameType, 2);
    store().setBoolForKey(kKeyMusicOpen, true);
    open();
    // No key is excepted here, so a change to the stored difficulty of 2 would show as well.
    const std::string before = dumpSettings();
    tap({106, 45});
    EXPECT_NE(running<MainMenuScene>(), nullptr);
    EXPECT_EQ(dumpSettings(), before);
}

TEST_F(TypeSceneTest, TheMenuMusicStartsATenthOfASecondInAndOnlyOnce) {
    // Not open(), which steps a frame of its own: five more would then make 6/60 s, exactly the
    // tenth of a second where the music is due. Counts of 5 and 7 stay clear of that edge on both
    // sides.
    engine::Director::getInstance().runWithScene(TypeScene::scene());
    frames(5);  // 0.083 s
    EXPECT_EQ(musicStarts(), 0);
    frames(2);  // 0.117 s
    EXPECT_EQ(musicStarts(), 1);
    // A further second, in which a timer repeating every tenth would start the track about ten
    // more times.
    frames(60);
    EXPECT_EQ(musicStarts(), 1);
}

}  // namespace
