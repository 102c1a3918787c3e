#include "menus/MainMenuScene.h"

#include "app/GameGlobals.h"
#include "battle/Loading.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {
constexpr int kMenuTag = 123;
constexpr int kStartTag = 1;
}  // namespace

engine::Scene* MainMenuScene::scene() {
    Scene* s = Scene::create();
    auto* layer = new MainMenuScene();
    s->addChild(layer);
    layer->release();  // the scene owns it now
    return s;
}

MainMenuScene::MainMenuScene() {
    Layer::init();
    NotificationCenter::getInstance().addObserver(this, [this](Ref* sender) { exitGame(sender); }, "exitGame");
    auto& settings = SettingsStore::getInstance();
    bYinYue = settings.getBoolForKey(kKeyMusicOpen);
    bMoreGame = settings.getBoolForKey(kKeyMoreGameOpen);

    auto& audio = AudioEngine::getInstance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("music/mu_menu.mp3", true);

    auto* start = MenuItemSprite::create(Sprite::createWithSpriteFrameName("startGame.png"),
                                         Sprite::createWithSpriteFrameName("startGame1.png"),
                                         [this](Ref* sender) { callBackFromMenu(sender); });
    start->setAnchorPoint({0.5f, 0.5f});
    start->setPosition(850, 153);
    start->setTag(kStartTag);
    Menu* menu = Menu::create({start});
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    addChild(menu, 0, kMenuTag);
}

MainMenuScene::~MainMenuScene() {
    AudioEngine::getInstance().stopBackgroundMusic();
    NotificationCenter::getInstance().removeAllObservers(this);
}

void MainMenuScene::callBackFromMenu(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kStartTag:
            // Straight to the loading screen until the difficulty and level choices exist.
            Director::getInstance().replaceScene(Loading::scene());
            break;
        default:
            break;
    }
}

void MainMenuScene::exitGame(Ref*) { Director::getInstance().end(); }
