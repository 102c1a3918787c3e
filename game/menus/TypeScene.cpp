/*
 * Offers the difficulties and a way back from one table of buttons with a shared handler. A
 * difficulty's tag doubles as the value stored, so changing a tag changes the meaning of saved
 * settings. Esc is routed through the back button.
 */
#include "menus/TypeScene.h"

#include "app/GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectLevelScene.h"
#include "ui/Builders.h"

using namespace engine;

engine::Scene* TypeScene::scene() { return Scene::wrapping<TypeScene>(); }

TypeScene::TypeScene() {
    Layer::init();
    Sprite* background = Sprite::create("shopbg1.jpg");
    background->setPosition(480, 240);
    addChild(background, 0);
    addChild(frameAt("shangbanzi.png", {480, 578}), 1);
    addChild(frameAt("typeTitle.png", {480, 585}), 20);
    addChild(frameAt("bottombanzi.png", {480, 50}), 0);

    struct Button {
        const char* normal;
        const char* pressed;
        Vec2 at;
        int tag;
    };
    static const Button kButtons[] = {{"easy.png", "easy1.png", {176, 338}, kEasyTag},
                                      {"hard.png", "hard1.png", {480, 338}, kHardTag},
                                      {"nightmare.png", "nightmare1.png", {772, 338}, kNightmareTag},
                                      {"back.png", "back1.png", {106, 45}, kBackTag}};
    Menu* menu = Menu::create();
    for (const Button& b : kButtons)
        menu->addChild(frameButton(b.normal, b.pressed, b.at, b.tag, [this](Ref* sender) { callBackWithTop(sender); }));
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    addChild(menu, 2);
    // Kept for Esc. The button belongs to the menu, which this layer holds, so the pointer is good
    // as long as the menu stays in place.
    pBack = dynamic_cast<MenuItem*>(menu->getChildByTag(kBackTag));
    setKeyboardEnabled(true);

    // The delay matters when coming from the main menu, whose destructor stops the music after
    // this constructor has run.
    scheduleOnce([this](float dt) { laterflush(dt); }, "laterflush", 0.1f);
}

void TypeScene::laterflush(float) { AudioEngine::getInstance().playBackgroundMusic("music/mu_menu.mp3", true); }

void TypeScene::callBackWithTop(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    Director& director = Director::getInstance();
    // Back is handled first and returns, so its tag 4 is never stored as a difficulty.
    if (item->getTag() == kBackTag) {
        director.replaceScene(MainMenuScene::scene());
        return;
    }
    // Stored before the next scene is constructed; pressing hard writes 2.
    SettingsStore::getInstance().setIntegerForKey(kKeyGameType, item->getTag());
    director.replaceScene(SelectLevelScene::scene());
}

bool TypeScene::keyEscapeClicked() {
    pressIfLive(pBack);
    return true;
}
