// The level select on the headless game: it opens on the scene of the last chosen level, the
// carousel stops at both ends, the grid shows numbers, locks and stars per level, locked levels
// cannot be chosen, the marker follows the choice, and OK stores and flushes the level on the
// way to the gun shop while back writes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "BattleFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/LoadGame.h"
#include "menus/SelectLevelScene.h"
#include "menus/TypeScene.h"
#include "shops/ShopScene2.h"

namespace {

using engine::Vec2;

// These points serve twice: the tests tap them, and the layout test expects the menu items to
// stand exactly there. Both menus sit at (0, 0), so an item's position is also its place on the
// screen, and a moved button needs only its constant changed.
constexpr Vec2 kLeftArrow{101, 455};
constexpr Vec2 kRightArrow{866, 455};
constexpr Vec2 kBack{106, 45};
constexpr Vec2 kOk{854, 45};
// Centre of level l's button in the grid.
Vec2 levelAt(int l) {
    // Three columns and two rows, filled row by row: level 4 gives column 4 % 3 = 1 and row 4 / 3
    // = 1, so (480, 157). The level counts within its scene, 0 to 5; a stage number such as 16
    // would index past the end of ys.
    static const float xs[3] = {293, 480, 667};
    static const float ys[2] = {277, 157};
    return {xs[l % 3], ys[l / 3]};
}

// The helpers find things by node tag, frame name or texture path, so a test can open the screen,
// tap it and then ask again what it shows. An arrow tap builds new cells, so cells and buttons are
// looked up afresh after each tap instead of being kept.
class SelectLevelTest : public BattleFixture {
protected:
    void SetUp() override { BattleFixture::SetUp(); }
    // The screen with "iStage" = stage, one frame in.
    SelectLevelScene* open(int stage) {
        // The stage goes into the store before the scene is made, because the screen takes its
        // level from there and not from the global iStage. The stage also decides the scene shown:
        // stage 14 opens scene 14 / 6 = 2.
        store().setIntegerForKey(kKeyStage, stage);
        engine::Director::getInstance().runWithScene(SelectLevelScene::scene());
        frames(1);
        return running<SelectLevelScene>();
    }
    static void unlockLevel(int scene, int level) {
        // The level is the one within the scene, so stage 16 is unlocked as scene 2, level 4. Call
        // it before open(), since the locks are drawn when the grid is built.
        store().setBoolForKey(formatKey(kKeyLevelUnlock, scene, level), true);
    }
    static engine::Node* container(SelectLevelScene* screen) {
        return screen->getChildByTag(SelectLevelScene::kLevelContainerTag);
    }
    // The button of level l in the grid now shown.
    static engine::MenuItemSprite* levelButton(SelectLevelScene* screen, int l) {
        // Relies on the container holding its cells in level order, and on each button carrying
        // its place in the grid, 0 to 5, as its tag inside the cell's menu. A cell without a menu
        // gives nullptr.
        engine::Node* cell = container(screen)->getChildren().at(static_cast<size_t>(l));
        for (engine::Node* child : cell->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                return dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(l));
        return nullptr;
    }
    static bool showsFile(engine::Node* node, const std::string& file) {
        // A null node fails the cast like any node that is not a sprite, so callers may pass the
        // result of a lookup unchecked.
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return false;
        const std::string& path = sprite->getTexture()->getPath();
        // The file must be the whole last part of the path. For "img/scene1.jpg" (14 characters)
        // and "scene1.jpg" (10), the 11 characters from index 3 are compared with "/scene1.jpg";
        // the slash keeps "myscene1.jpg" from matching. The size test comes first because the
        // unsigned subtraction would wrap around for a shorter path.
        return path == file || (path.size() > file.size() &&
                                path.compare(path.size() - file.size() - 1, file.size() + 1, "/" + file) == 0);
    }
    // Looks at direct children only and keeps their order, which the star test needs to check the
    // position of each star by its index.
    static std::vector<engine::Node*> childrenShowing(engine::Node* parent, const char* frame) {
        std::vector<engine::Node*> out;
        for (engine::Node* child : parent->getChildren())
            if (shows(child, frame)) out.push_back(child);
        return out;
    }
    // True when the node carries the closed picture and the lock.
    static bool isLocked(engine::Node* picture) {
        // Both parts must be there, each at its exact place; a picture with only one of them
        // counts as open. Scene pictures and level buttons are locked in the same way, so this
        // serves both.
        bool closed = false, lock = false;
        for (engine::Node* child : picture->getChildren()) {
            if (showsFile(child, "scene00.jpg") && child->getAnchorPoint() == Vec2(0, 0) &&
                child->getPosition() == Vec2(0, 0))
                closed = true;
            if (shows(child, "dasuozi.png") && child->getPosition() == Vec2(138, 92)) lock = true;
        }
        return closed && lock;
    }
    // Loses a battle of `level` and presses the fail screen's level-select button: the level
    // list it opens (nullptr, with a failure, when a step is missing).
    SelectLevelScene* fromTheFailScreen(int level) {
        Game* battle = build(level);
        if (!battle || !battle->pInfoBar) {
            // ADD_FAILURE marks the test failed but does not leave the function, and the ASSERT
            // macros cannot be used in a function that returns a value. Hence the nullptr, which
            // callers check with an ASSERT of their own.
            ADD_FAILURE() << "no battle of level " << level;
            return nullptr;
        }
        frames(1);
        // The fail screen is called up directly, so no battle has to be fought to its end.
        battle->pInfoBar->ShowFail();
        engine::Node* panel = battle->pInfoBar->getChildByTag(InfoBar::kEndPanelTag);
        engine::Node* button = nullptr;
        if (panel)
            for (engine::Node* child : panel->getChildren())
                if (auto* menu = dynamic_cast<engine::Menu*>(child))
                    button = menu->getChildByTag(InfoBar::kSelectLevelTag);
        if (!button) {
            ADD_FAILURE() << "no level-select button on the fail screen";
            return nullptr;
        }
        // The button is handed to the menu handler as its sender, without a touch. The frame after
        // it lets the new scene take over before it is looked up.
        battle->pInfoBar->Enter_menu(button);
        frames(1);
        return running<SelectLevelScene>();
    }
    // The level buttons of the shown grid that carry the marker.
    static std::vector<int> markedLevels(SelectLevelScene* screen) {
        // Returns places in the grid, 0 to 5, not stage numbers. Besides collecting, it checks
        // each marker's picture and place and that it is the very node the screen keeps in
        // pSelectedMark, so a second marker left on another button fails even before the list is
        // compared. All six buttons must exist.
        std::vector<int> out;
        for (int l = 0; l < 6; ++l)
            if (engine::Node* mark = levelButton(screen, l)->getChildByTag(SelectLevelScene::kSelectedMarkTag)) {
                EXPECT_TRUE(shows(mark, "selected.png"));
                EXPECT_EQ(mark->getPosition(), Vec2(240, 160));
                EXPECT_EQ(mark, screen->pSelectedMark);
                out.push_back(l);
            }
        return out;
    }
    static std::string dumpSettings() {
        std::string out;
        // The whole store becomes one string, so a single comparison notices a key that was added,
        // removed or changed.
        for (const auto& e : store().entries()) out += e.key + "=" + e.value.asString() + ";";
        return out;
    }
    // Every scene picture where the carousel puts it when `centre` is shown.
    static void expectCarouselOn(SelectLevelScene* screen, int centre) {
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(screen->arrScenePics.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("picture " + std::to_string(i));
            engine::Sprite* picture = screen->arrScenePics[static_cast<size_t>(i)].get();
            // The pictures on one side share one place: with scene 2 in the centre, 0 and 1 stand
            // at 253 and 3 to 5 at 729. The comparison is exact, so it holds only once a slide has
            // ended.
            const float x = i < centre ? 253 : i == centre ? 480 : 729;
            EXPECT_EQ(picture->getPosition(), Vec2(x, 455));
            EXPECT_EQ(picture->getScale(), i == centre ? 1.0f : 0.5f);
        }
    }
};

struct OpeningCase {
    // The stage is scene * 6 + level: 14 is scene 2, level 2, and 35 is the last level of the last
    // scene.
    int stage;
    int scene;
    int level;
};

TEST_F(SelectLevelTest, ItOpensOnTheSceneOfTheLastChosenLevelWithThatLevelMarked) {
    for (const OpeningCase c :
         {OpeningCase{0, 0, 0}, OpeningCase{14, 2, 2}, OpeningCase{6, 1, 0}, OpeningCase{35, 5, 5}}) {
        SCOPED_TRACE("iStage " + std::to_string(c.stage));
        engine::Director::getInstance().reset();
        // No stage has this value, so finding c.stage in iStage afterwards proves that the screen
        // loaded it from the store.
        iStage = -1;
        SelectLevelScene* screen = open(c.stage);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(iStage, c.stage);
        EXPECT_EQ(screen->iSelectLevel, c.stage);
        EXPECT_EQ(screen->iCurScene, c.scene);
        expectCarouselOn(screen, c.scene);  // already there after the first frame: no slide
        EXPECT_EQ(markedLevels(screen), std::vector<int>{c.level});
        for (int l = 0; l < 6; ++l) {
            engine::MenuItemSprite* button = levelButton(screen, l);
            EXPECT_TRUE(showsFile(button->getNormalImage(), "scene" + std::to_string(c.scene) + ".jpg"));
            EXPECT_TRUE(showsFile(button->getSelectedImage(), "scene" + std::to_string(c.scene) + ".jpg"));
        }
    }
}

TEST_F(SelectLevelTest, TheScreenHoldsItsBoardsMenusContainerAndScenePictures) {
    // Two scenes that are not neighbours are opened, so the lock check at the end sees open and
    // closed pictures in turn: 1, 2, 4 and 5 must be locked.
    store().setBoolForKey(formatKey(kKeySceneUnlock, 0), true);
    store().setBoolForKey(formatKey(kKeySceneUnlock, 3), true);
    SelectLevelScene* screen = open(0);
    struct Piece {
        const char* frame;
        Vec2 at;
        int z;
    };
    for (const Piece& p : {Piece{"xuanzechangjing.png", {480, 594}, 20}, Piece{"bottombanzi.png", {480, 50}, 0}}) {
        // The count is asserted before found[0] is used, and it also rules out a board that was
        // added twice.
        std::vector<engine::Node*> found = childrenShowing(screen, p.frame);
        ASSERT_EQ(found.size(), 1u) << p.frame;
        EXPECT_EQ(found[0]->getPosition(), p.at);
        EXPECT_EQ(found[0]->getZOrder(), p.z);
    }
    int backgrounds = 0;
    for (engine::Node* child : screen->getChildren())
        if (showsFile(child, "shopbg1.jpg")) {
            ++backgrounds;
            EXPECT_EQ(child->getPosition(), Vec2(480, 240));
            EXPECT_EQ(child->getZOrder(), SelectLevelScene::kBackgroundZ);
        }
    EXPECT_EQ(backgrounds, 1);

    struct MenuCase {
        int tag;
        int z;
        Vec2 first, second;
        const char* firstFrame;
        const char* secondFrame;
    };
    for (const MenuCase& m :
         {MenuCase{SelectLevelScene::kTopMenuTag, 2, kBack, kOk, "back.png", "ok.png"},
          MenuCase{SelectLevelScene::kArrowMenuTag, 0, kLeftArrow, kRightArrow, "leftButton.png", "rightButton.png"}}) {
        SCOPED_TRACE(m.tag);
        auto* menu = dynamic_cast<engine::Menu*>(screen->getChildByTag(m.tag));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getZOrder(), m.z);
        EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
        // Each menu numbers its own items 1 and 2, so the same two lookups serve both menus.
        auto* one = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(1));
        auto* two = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(2));
        ASSERT_TRUE(one && two);
        EXPECT_EQ(one->getPosition(), m.first);
        EXPECT_EQ(two->getPosition(), m.second);
        EXPECT_TRUE(shows(one->getNormalImage(), m.firstFrame));
        EXPECT_TRUE(shows(two->getNormalImage(), m.secondFrame));
    }
    engine::Node* levels = container(screen);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getZOrder(), SelectLevelScene::kLevelContainerZ);
    EXPECT_EQ(levels->getPosition(), Vec2(0, 0));

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("scene " + std::to_string(i));
        engine::Sprite* picture = screen->arrScenePics[static_cast<size_t>(i)].get();
        EXPECT_EQ(picture->getParent(), screen);
        // The order falls with the index, so the pictures waiting on the right, which share one
        // place, lie with the nearest scene on top.
        EXPECT_EQ(picture->getZOrder(), -i);
        EXPECT_TRUE(showsFile(picture, "scene" + std::to_string(i) + ".jpg"));
        EXPECT_EQ(isLocked(picture), i != 0 && i != 3);
    }
}

TEST_F(SelectLevelTest, TheGridShowsEachLevelsNumberLockAndStars) {
    // Stars and locks are stored apart, and the values are chosen to show it: level 5 is locked
    // and still shows its 2 stars, while level 3 is open and has none.
    const int stars[6] = {3, 2, 1, 0, 0, 2};
    const bool open_[6] = {true, true, true, true, false, false};
    for (int l = 0; l < 6; ++l) {
        if (open_[l]) unlockLevel(1, l);
        store().setIntegerForKey(formatKey(kKeyLevelStar, 1, l), stars[l]);
    }
    store().setIntegerForKey(formatKey(kKeyLevelStar, 0, 1), 3);  // another scene's stars stay there
    // Stage 6 is the first level of scene 1, the scene prepared above.
    SelectLevelScene* screen = open(6);
    ASSERT_EQ(container(screen)->getChildrenCount(), 6u);
    for (int l = 0; l < 6; ++l) {
        SCOPED_TRACE("level " + std::to_string(l));
        engine::Node* cell = container(screen)->getChildren()[static_cast<size_t>(l)];
        EXPECT_EQ(cell->getPosition(), levelAt(l));
        engine::MenuItemSprite* button = levelButton(screen, l);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), Vec2(0, 0));
        EXPECT_EQ(button->getScale(), 0.5f);
        EXPECT_EQ(isLocked(button), !open_[l]);

        engine::LabelAtlas* number = nullptr;
        for (engine::Node* child : cell->getChildren())
            if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) number = label;
        ASSERT_NE(number, nullptr);
        // The player counts from 1, the code from 0.
        EXPECT_EQ(number->getString(), std::to_string(l + 1));
        EXPECT_EQ(number->getPosition(), Vec2(30, -40));

        std::vector<engine::Node*> shown = childrenShowing(button, "select_star1.png");
        // The exact count means a level without stars shows no star picture at all.
        ASSERT_EQ(shown.size(), static_cast<size_t>(stars[l]));
        for (size_t i = 0; i < shown.size(); ++i) {
            // The stars stand side by side, 40 apart: x is 2, 42 and 82.
            EXPECT_EQ(shown[i]->getPosition(), Vec2(static_cast<float>(i) * 40 + 2, 0));
            EXPECT_EQ(shown[i]->getAnchorPoint(), Vec2(0, 0));
        }
    }
}

struct ArrowCase {
    const char* name;
    // Both from and to are scene numbers; where they are equal, the arrow has nowhere to go.
    int from;
    Vec2 arrow;
    int to;
};

TEST_F(SelectLevelTest, TheArrowsSlideOneSceneAndStopAtBothEndsButAlwaysSaveAndRebuild) {
    const ArrowCase cases[] = {{"left on the first scene", 0, kLeftArrow, 0},
                               {"right on the last scene", 5, kRightArrow, 5},
                               {"right", 0, kRightArrow, 1},
                               {"right to the last", 4, kRightArrow, 5},
                               {"left", 3, kLeftArrow, 2},
                               {"left to the first", 1, kLeftArrow, 0}};
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance().reset();
        // No scene has the number 99, so reading c.to after the tap proves that the arrow wrote
        // the key even at an end, where the scene does not change.
        store().setIntegerForKey(kKeySelectScene, 99);
        SelectLevelScene* screen = open(c.from * 6);
        // The reference keeps the old cell alive once the grid lets go of it; without it, asking
        // for its parent after the tap could touch freed memory.
        engine::RefPtr<engine::Node> oldCell(container(screen)->getChildren().front());
        std::vector<int> zBefore;
        for (const auto& picture : screen->arrScenePics) zBefore.push_back(picture->getZOrder());

        tap(c.arrow);
        // The choice of scene, the stored key and the new grid are checked straight after the tap:
        // they do not wait for the slide to finish.
        EXPECT_EQ(screen->iCurScene, c.to);
        EXPECT_EQ(store().getIntegerForKey(kKeySelectScene), c.to);
        EXPECT_EQ(oldCell->getParent(), nullptr);  // the grid was built again
        EXPECT_EQ(container(screen)->getChildrenCount(), 6u);
        EXPECT_TRUE(showsFile(levelButton(screen, 0)->getNormalImage(), "scene" + std::to_string(c.to) + ".jpg"));

        // At an end the pictures must stay put. The 30 frames are longer than a whole slide, so
        // one that started by mistake would show, and the drawing order must be untouched as well.
        if (c.to == c.from) {
            frames(30);
            expectCarouselOn(screen, c.from);
            for (size_t i = 0; i < 6; ++i) EXPECT_EQ(screen->arrScenePics[i]->getZOrder(), zBefore[i]);
            continue;
        }
        // Halfway through the 0.3 s slide the coming picture is between its two places.
        frames(8);
        const float x = screen->arrScenePics[static_cast<size_t>(c.to)]->getPositionX();
        // A step right brings in the picture waiting at 729, a step left the one at 253. It must
        // have left that place, not yet have reached 480, and still be on the side it came from.
        const float start = c.to > c.from ? 729 : 253;
        EXPECT_GT(std::abs(x - start), 1) << x;
        EXPECT_GT(std::abs(x - 480), 1) << x;
        EXPECT_EQ(x > 480, start > 480) << x;
        // At 60 frames a second the slide takes 18 frames; these 12 after the first 8 carry it
        // past its end.
        frames(12);
        expectCarouselOn(screen, c.to);
        EXPECT_EQ(screen->arrScenePics[static_cast<size_t>(c.from)]->getZOrder(), c.to > c.from ? 666 : 665);
    }
}

TEST_F(SelectLevelTest, ALockedLevelCannotBeChosenAndAnOpenOneTakesTheMarker) {
    // Two levels are open, so the marker can move away and come back, while the taps on locked
    // levels in either row must leave it on level 0.
    unlockLevel(0, 0);
    unlockLevel(0, 1);
    SelectLevelScene* screen = open(0);
    tap(levelAt(2));  // locked
    EXPECT_EQ(screen->iSelectLevel, 0);
    EXPECT_EQ(markedLevels(screen), std::vector<int>{0});
    tap(levelAt(4));  // locked, second row
    EXPECT_EQ(screen->iSelectLevel, 0);
    tap(levelAt(1));
    EXPECT_EQ(screen->iSelectLevel, 1);
    EXPECT_EQ(markedLevels(screen), std::vector<int>{1});
    tap(levelAt(0));
    EXPECT_EQ(screen->iSelectLevel, 0);
    EXPECT_EQ(markedLevels(screen), std::vector<int>{0});
    EXPECT_EQ(store().getIntegerForKey(kKeyStage), 0);  // only OK stores the choice
}

TEST_F(SelectLevelTest, TheChoiceOutlivesOtherScenesAndItsMarkerShowsOnlyOnItsOwn) {
    unlockLevel(0, 1);
    unlockLevel(1, 3);
    SelectLevelScene* screen = open(1);
    // Scene 1 is now shown while the choice is still stage 1, which belongs to scene 0. No button
    // carries the marker, so the screen's pointer to it must be null too and not refer to a node
    // of the old grid.
    tap(kRightArrow);
    EXPECT_EQ(screen->iSelectLevel, 1);
    EXPECT_TRUE(markedLevels(screen).empty());
    EXPECT_EQ(screen->pSelectedMark, nullptr);
    tap(kLeftArrow);
    EXPECT_EQ(markedLevels(screen), std::vector<int>{1});
    tap(kRightArrow);
    tap(levelAt(3));
    // Place 3 in the grid of scene 1 is stage 1 * 6 + 3 = 9.
    EXPECT_EQ(screen->iSelectLevel, 9);
    EXPECT_EQ(markedLevels(screen), std::vector<int>{3});
}

TEST_F(SelectLevelTest, OkStoresAndFlushesTheLevelThenOpensTheGunShop) {
    // A store on disk is opened here because the test has to read the settings back from a file.
    const std::string dir = engine::FileUtils::getInstance().makeTemporaryDataDirectory();
    ASSERT_TRUE(store().open(dir));
    unlockLevel(2, 4);
    // An older choice is put on the disk first, so finding 16 later means that it was overwritten
    // there.
    store().setIntegerForKey(kKeySelectLevel, 3);
    ASSERT_TRUE(store().flush());
    SelectLevelScene* screen = open(12);
    tap(levelAt(4));
    ASSERT_EQ(screen->iSelectLevel, 16);
    tap(kOk);
    EXPECT_EQ(iStage, 16);
    // A second shop is built only for comparison: the first child of the running scene must have
    // the same dynamic type as the first child of a fresh shop scene.
    engine::Scene* shop = ShopScene2::scene();
    ASSERT_TRUE(shop && shop->getChildrenCount());
    engine::Scene* now = engine::Director::getInstance().getRunningScene();
    ASSERT_TRUE(now && now->getChildrenCount());
    EXPECT_EQ(typeid(*now->getChildren().front()), typeid(*shop->getChildren().front()));

    // What a restart reads back from the disk.
    store().resetForTests();
    // The test does not flush after the tap on OK, so the values read here depend on the button
    // having done it.
    ASSERT_TRUE(store().open(dir));
    EXPECT_EQ(store().getIntegerForKey(kKeySelectLevel), 16);
    EXPECT_EQ(store().getIntegerForKey(kKeyStage), 16);
}

TEST_F(SelectLevelTest, BackReturnsToTheDifficultySelectAndWritesNothing) {
    unlockLevel(0, 2);
    SelectLevelScene* screen = open(0);
    tap(levelAt(2));
    ASSERT_EQ(screen->iSelectLevel, 2);
    // Taken after the level was chosen and before the tap, so the comparison covers just what back
    // does. The choice of level 2 is dropped: iStage keeps the 0 it was opened with.
    const std::string before = dumpSettings();
    tap(kBack);
    EXPECT_NE(running<TypeScene>(), nullptr);
    EXPECT_EQ(dumpSettings(), before);
    EXPECT_EQ(iStage, 0);
}

struct EndScreenCase {
    const char* name;
    bool nextOpen;
    int opensOn;
};

// The fail screen's level-select button leads here, moved on to the next level when it is open.
TEST_F(SelectLevelTest, TheEndScreensLevelSelectButtonOpensItOnTheNextOpenLevel) {
    for (const EndScreenCase c :
         {EndScreenCase{"next level open", true, 4}, EndScreenCase{"next level closed", false, 3}}) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance().reset();
        // Written in both cases, so the closed one does not inherit the open flag of the one
        // before.
        store().setBoolForKey(formatKey(kKeyLevelUnlock, 0, 4), c.nextOpen);
        store().setIntegerForKey(kKeyStage, 3);
        SelectLevelScene* screen = fromTheFailScreen(3);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->iSelectLevel, c.opensOn);
        EXPECT_EQ(markedLevels(screen), std::vector<int>{c.opensOn});
    }
}

// From the end screen of every level, with the level after it open, the level list opens on
// that next level; the last level has none after it and the list stays on it.
TEST_F(SelectLevelTest, FromEveryLevelsEndScreenTheLevelListOpensOnTheNextLevel) {
    for (int level = 0; level < 36; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        engine::Director::getInstance().reset();
        // With every level open, a lock can never be the reason for staying, which leaves the end
        // of the list as the only one.
        for (int n = 0; n < 36; ++n) store().setBoolForKey(formatKey("level_unlock_%d_%d", n / 6, n % 6), true);
        store().setIntegerForKey("iStage", level);
        SelectLevelScene* screen = fromTheFailScreen(level);
        ASSERT_NE(screen, nullptr);
        // The step also crosses scenes: after level 5, the last of scene 0, comes 6, the first of
        // scene 1.
        const int expected = level < 35 ? level + 1 : 35;
        // The stored stage moves on as well, not just the marker on the screen.
        EXPECT_EQ(store().getIntegerForKey("iStage"), expected);
        EXPECT_EQ(screen->iSelectLevel, expected);
    }
}

// The gun shop's GO stands where the level select's GO stood: the second tap of a double tap
// belongs to the screen it was meant for and starts no battle.
TEST_F(SelectLevelTest, ADoubleTapOnGoOpensTheGunShopAndStaysThere) {
    store().setIntegerForKey("Teach", 5);
    // The gaps run from a tap on the very next frame to one 10 frames later, so the second tap
    // meets the change of screens at different moments.
    for (int gap : {1, 3, 5, 10}) {
        SCOPED_TRACE("second tap " + std::to_string(gap) + " frames later");
        engine::Director::getInstance().reset();
        open(0);
        tap({854, 45});
        // One frame less than the gap, since the first tap itself counts as one.
        frames(gap - 1);
        tap({854, 45});
        frames(3);
        EXPECT_NE(running<ShopScene2>(), nullptr);
    }
}

}  // namespace
