/*
 * Lets the player browse scenes and pick a level, working on two indices: iCurScene is the scene
 * in view, iSelectLevel the chosen level across all scenes. An arrow press slides the pictures,
 * changes iCurScene and rebuilds the grid, leaving the selection alone. A press on an unlocked
 * level changes iSelectLevel and moves the marker. The choice reaches the settings store and
 * iStage only with OK; going back leaves both as they were.
 */
#include "menus/SelectLevelScene.h"

#include <string>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "battle/StageNumber.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/TypeScene.h"
#include "shops/ShopScene2.h"
#include "ui/Builders.h"

using namespace engine;

namespace {

constexpr float kCarouselY = 455;
// The side places are where half-size pictures wait, 227 points left and 249 points right of the
// centre.
constexpr float kCentreX = 480, kLeftX = 253, kRightX = 729;
constexpr float kSideScale = 0.5f;
constexpr float kColumnX[3] = {293, 480, 667};
constexpr float kRowY[2] = {277, 157};

// The picture file of scene s (0..5).
std::string scenePicture(int scene) { return "scene" + std::to_string(scene) + ".jpg"; }

// Covers a scene picture (or a level button made of it) with the closed picture and the lock.
void addLock(Node* picture) {
    // Anchored at the picture's lower left corner so that it covers the picture from its origin.
    // The lock is added afterwards and so draws on top; both are children and scale with the
    // picture.
    Sprite* closed = Sprite::create("scene00.jpg");
    closed->setAnchorPoint({0, 0});
    closed->setPosition(0, 0);
    picture->addChild(closed);
    Sprite* lock = Sprite::createWithSpriteFrameName("dasuozi.png");
    lock->setPosition(138, 92);
    picture->addChild(lock);
}

}  // namespace

engine::Scene* SelectLevelScene::scene() { return Scene::wrapping<SelectLevelScene>(); }

SelectLevelScene::SelectLevelScene() {
    Layer::init();
    // The stored stage seeds the selection, so pressing OK without touching a level keeps it.
    iStage = store().getIntegerForKey(kKeyStage);
    iSelectLevel = iStage;

    Sprite* background = Sprite::create("shopbg1.jpg");
    background->setPosition(480, 240);
    addChild(background, kBackgroundZ);
    Sprite* title = Sprite::createWithSpriteFrameName("xuanzechangjing.png");
    title->setPosition(480, 594);
    addChild(title, 20);
    Sprite* board = Sprite::createWithSpriteFrameName("bottombanzi.png");
    board->setPosition(480, 50);
    addChild(board, 0);

    auto top = [this](Ref* sender) { callBackWithTop(sender); };
    addChild(menuAtOrigin({frameButton("back.png", "back1.png", {106, 45}, kBackTag, top),
                           frameButton("ok.png", "ok1.png", {854, 45}, kOkTag, top)}),
             2, kTopMenuTag);
    // The arrow tags reuse the numbers of back and OK, which works because each menu has its own
    // handler and is searched by its own tag.
    auto move = [this](Ref* sender) { callBackWithMove(sender); };
    addChild(menuAtOrigin({frameButton("leftButton.png", "leftButton1.png", {101, 455}, kLeftTag, move),
                           frameButton("rightButton.png", "rightButton1.png", {866, 455}, kRightTag, move)}),
             0, kArrowMenuTag);
    setKeyboardEnabled(true);

    Sprite* container = Sprite::create();
    container->setPosition(0, 0);
    addChild(container, kLevelContainerZ, kLevelContainerTag);

    for (int i = 0; i < kScenes; ++i) {
        Sprite* picture = Sprite::create(scenePicture(i));
        // Scene 0 starts in the centre at full size and the others wait in one pile on the right.
        // The order -i puts the nearest scene on top of that pile: 1 over 2, 2 over 3.
        picture->setPosition(i == 0 ? kCentreX : kRightX, kCarouselY);
        picture->setScale(i == 0 ? 1.0f : kSideScale);
        if (!store().getBoolForKey(formatKey(kKeySceneUnlock, i))) addLock(picture);
        addChild(picture, -i);
        arrScenePics.emplace_back(picture);
    }

    // Open on the scene of the selected level, without sliding there.
    const int target = stageScene(iSelectLevel);
    // Steps through the same moves as the right arrow, with no duration. For target 2 it moves
    // from 0, then from 1, and stops with iCurScene at 2; a target past the last scene stops at 5.
    while (iCurScene < target && iCurScene < kScenes - 1) {
        moveSceneFromIndex(-1, iCurScene, 0);
        ++iCurScene;
    }
    showLevel(iCurScene);
    showArrows();
}

SelectLevelScene::~SelectLevelScene() { arrScenePics.clear(); }

// Moves pictures only; the caller changes iCurScene afterwards. With direction -1 and index 0,
// picture 0 shrinks to the left place and picture 1 grows into the centre. A move past either end
// does nothing.
void SelectLevelScene::moveSceneFromIndex(int direction, int index, float seconds) {
    const int next = direction < 0 ? index + 1 : index - 1;
    if (index < 0 || index >= kScenes || next < 0 || next >= kScenes) return;
    Sprite* leaving = arrScenePics[index].get();
    Sprite* coming = arrScenePics[next].get();
    // A picture that left forward keeps order 666, so on the way back the one leaving at 665
    // slides under it. Going forward again, the leaving picture is raised to 666 and passes over.
    reorderChild(leaving, direction < 0 ? kLeavingForwardZ : kLeavingBackZ);
    leaving->runAction(MoveTo::create(seconds, {direction < 0 ? kLeftX : kRightX, kCarouselY}));
    leaving->runAction(ScaleTo::create(seconds, kSideScale));
    coming->runAction(MoveTo::create(seconds, {kCentreX, kCarouselY}));
    coming->runAction(ScaleTo::create(seconds, 1.0f));
}

void SelectLevelScene::callBackWithMove(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    if (item->getTag() == kLeftTag && iCurScene > 0) {
        // The slide needs the index of the picture still in the centre, so iCurScene changes only
        // after the call.
        moveSceneFromIndex(1, iCurScene, 0.3f);
        --iCurScene;
    } else if (item->getTag() == kRightTag && iCurScene != kScenes - 1) {
        moveSceneFromIndex(-1, iCurScene, 0.3f);
        ++iCurScene;
    }
    // Remembers the scene being browsed, which may differ from the scene of the selected level.
    // The constructor does not read this key; it opens by kKeyStage.
    store().setIntegerForKey(kKeySelectScene, iCurScene);
    showLevel(iCurScene);
    showArrows();
}

void SelectLevelScene::showArrows() {
    // An arrow with no scene beyond it is dimmed; it still answers, as it always has (it
    // rebuilds the grid and stores the scene).
    Node* arrows = getChildByTag(kArrowMenuTag);
    if (!arrows) return;
    // Both arrows are set on every call, so one that was dimmed lights up again. In scene 0 the
    // left arrow is dimmed and the right one is live.
    for (const auto& [tag, live] : {std::pair{kLeftTag, iCurScene > 0}, std::pair{kRightTag, iCurScene < kScenes - 1}})
        if (Node* arrow = arrows->getChildByTag(tag)) {
            arrow->setColor(live ? Color3B{255, 255, 255} : kDimmedArrow);
            arrow->setOpacity(live ? 255 : kDimmedArrowOpacity);
        }
}

bool SelectLevelScene::keyEscapeClicked() {
    Node* top = getChildByTag(kTopMenuTag);
    // Goes through the back button itself, so Esc follows the same path as a press and needs no
    // scene change of its own.
    pressIfLive(top ? dynamic_cast<MenuItem*>(top->getChildByTag(kBackTag)) : nullptr);
    return true;
}

void SelectLevelScene::showLevel(int scene) {
    Node* container = getChildByTag(kLevelContainerTag);
    if (!container) return;
    container->removeAllChildren();
    // Clearing the container also took the marker away, and this pointer does not own it. Left
    // set, it would make markSelected touch a destroyed sprite.
    pSelectedMark = nullptr;
    auto onLevel = [this](Ref* sender) { callBackWithLevel(sender); };
    for (int l = 0; l < kLevelsPerScene; ++l) {
        Sprite* cell = Sprite::create();
        // Fills row by row: level 4 has column 4 % 3 = 1 and row 4 / 3 = 1, so it stands at 480,
        // 157.
        cell->setPosition(kColumnX[l % 3], kRowY[l / 3]);
        container->addChild(cell);

        auto* button =
            MenuItemSprite::create(Sprite::create(scenePicture(scene)), Sprite::create(scenePicture(scene)), onLevel);
        button->setPosition(0, 0);
        // The lock, the stars and the marker are children of the button and shrink with it; the
        // number belongs to the cell and keeps its size.
        button->setScale(0.5f);
        button->setTag(l);
        if (!store().getBoolForKey(formatKey(kKeyLevelUnlock, scene, l))) addLock(button);
        cell->addChild(menuAtOrigin({button}));

        LabelAtlas* number = LabelAtlas::create(std::to_string(l + 1), "shopFont.png", 32, 41, '.');
        number->setPosition(30, -40);
        cell->addChild(number);

        // In scene 2, button 3 is level 2 * 6 + 3 = 15. A scene that does not hold the selected
        // level shows no marker, yet the selection is kept.
        if (scene * kLevelsPerScene + l == iSelectLevel) markSelected(button);

        const int stars = store().getIntegerForKey(formatKey(kKeyLevelStar, scene, l));
        for (int i = 0; i < stars; ++i) {
            Sprite* star = Sprite::createWithSpriteFrameName("select_star1.png");
            star->setAnchorPoint({0, 0});
            // In the button's own coordinates the stars start at x = 2, 42 and 82; a count of zero
            // draws none.
            star->setPosition(i * 40 + 2, 0);
            button->addChild(star);
        }
    }
}

void SelectLevelScene::markSelected(Node* button) {
    if (pSelectedMark && pSelectedMark->getParent()) pSelectedMark->removeFromParent();
    const Size win = Director::getInstance().getWinSize();
    Sprite* mark = Sprite::createWithSpriteFrameName("selected.png");
    // A quarter of the window, but measured inside the button: in a 960 x 640 window that is 240,
    // 160, halved on screen by the button's scale.
    mark->setPosition(win.width / 4, win.height / 4);
    mark->setTag(kSelectedMarkTag);
    button->addChild(mark);
    pSelectedMark = mark;
}

void SelectLevelScene::callBackWithLevel(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    const int level = button->getTag();
    log("SelectLevel == %d", level);
    // A locked level leaves both the selection and the marker where they were.
    if (!store().getBoolForKey(formatKey(kKeyLevelUnlock, iCurScene, level))) return;
    iSelectLevel = iCurScene * kLevelsPerScene + level;
    markSelected(button);
}

void SelectLevelScene::callBackWithTop(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    Director& director = Director::getInstance();
    if (item->getTag() == kBackTag) {
        director.replaceScene(TypeScene::scene());
    } else if (item->getTag() == kOkTag) {
        store().setIntegerForKey(kKeySelectLevel, iSelectLevel);
        // iStage and both keys are brought to the selected level and flushed before the shop scene
        // is constructed, so the shop starts with the new stage in place.
        iStage = iSelectLevel;
        store().setIntegerForKey(kKeyStage, iStage);
        store().flush();
        director.replaceScene(ShopScene2::scene());
    }
}
