/*
 * Puts one caption on screen, then half a second later fills the sprite-frame cache, starts the
 * advertisements and hands over to the main menu. The sheets come first because the menu screens
 * make sprites by frame name, so the cache must be filled before any of them is built. Which
 * sheets are loaded depends in part on the device language.
 */
#include "menus/LoadGame.h"

#include "bridge/EncodeUtil.h"
#include "bridge/MorvaneIns.h"
#include "engine/base/Language.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "menus/MainMenuScene.h"

using namespace engine;

engine::Scene* LoadGame::scene() { return Scene::wrappingCreated<LoadGame>(); }

LoadGame* LoadGame::create() { return createWithInit(new LoadGame()); }

LoadGame::~LoadGame() = default;

bool LoadGame::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance().getWinSize();
    Label* caption = Label::create(EncodeUtil::strToUTF8("LoadGame"), "MarkerFelt-Thin", 36);
    caption->setColor(Color3B{255, 255, 255});
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(win.width / 2, win.height / 2);
    addChild(caption, 0);
    // Loading inside init would run before the layer is on screen, so the caption would not be
    // seen; the one-shot timer lets it be drawn first.
    scheduleOnce([this](float dt) { laterflush_loading(dt); }, "laterflush_loading", 0.5f);
    return true;
}

void LoadGame::laterflush_loading(float) {
    loadSheets();
    MorvaneIns::InitAds();
    MorvaneIns::ShowBannerAd();
    MorvaneIns::ShowFullAds("gamestart");
    Director::getInstance().replaceScene(MainMenuScene::scene());
}

void LoadGame::loadSheets() {
    auto& frames = SpriteFrameCache::getInstance();
    for (const char* sheet : {"GamePhoto1.plist", "GamePhoto2.plist", "GamePhoto3.plist", "GamePhoto4.plist"})
        frames.addSpriteFramesWithFile(sheet);
    // The pictures with words come in both languages under the same frame names.
    if (Language::current() == LanguageType::Chinese) {
        frames.addSpriteFramesWithFile("GamePhoto_cn1.plist");
        frames.addSpriteFramesWithFile("GamePhoto_cn2.plist");
    } else {
        // Every language other than Chinese takes this pair, and loading one pair alone keeps a
        // single picture behind each shared name.
        frames.addSpriteFramesWithFile("GamePhoto_en1.plist");
        frames.addSpriteFramesWithFile("GamePhoto_en2.plist");
    }
}
