#include "hud/InfoBar.h"

#include <cstdio>

#include "app/GameGlobals.h"
#include "battle/Loading.h"
#include "bridge/MorvaneIns.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/MainMenuScene.h"

using namespace engine;

namespace {

SettingsStore& store() { return SettingsStore::getInstance(); }

LabelAtlas* numberLabel(int value, const Vec2& at) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    LabelAtlas* label = LabelAtlas::create(text, "lb_zi.png", 32, 40, '.');
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace

InfoBar* InfoBar::create() { return createWithInit(new InfoBar()); }

bool InfoBar::init() {
    if (!Layer::init()) return false;
    // Every HUD fills the reward tables past their four stored entries.
    for (int i = 4; i < 1000; ++i) {
        rewardTime[i] = rewardTime[i - 1] + rewardTime[i - 2] + rewardTime[i - 3];
        rewardGold[i] = rewardGold[i - 1] + rewardGold[i - 2] + rewardGold[i - 3];
    }
    return true;
}

InfoBar::~InfoBar() { NotificationCenter::getInstance().removeAllObservers(this); }

void InfoBar::ShowHit(int count) { iLastHit = count; }

// ---- win ------------------------------------------------------------------------------------

void InfoBar::ShowWin(int) {
    unschedule("updateTime");
    ShowScore(0, 0, iStar);
}

void InfoBar::ShowScore(int, int, int stars) {
    MorvaneIns::ShowFullAds("gamegift");
    AudioEngine::getInstance().playEffect("music/mu_pingjia.mp3");
    store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + iRMoney);
    NotificationCenter::getInstance().postNotification("UpDataGold");

    const Size win = Director::getInstance().getWinSize();
    Sprite* panel = Sprite::createWithSpriteFrameName("win_bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    panel->setOpacity(0);
    addChild(panel, 201, 700);
    panel->runAction(FadeIn::create(0.5f));

    Sprite* halo = Sprite::createWithSpriteFrameName("win_quan.png");
    halo->setPosition(511, 321);
    panel->addChild(halo, 0, 701);

    char badge[32];
    std::snprintf(badge, sizeof badge, "win_star%d.png", stars);
    Sprite* star = Sprite::createWithSpriteFrameName(badge);
    star->setPosition(511, 321);
    star->setScale(10);
    star->setVisible(false);
    panel->addChild(star);
    star->runAction(Sequence::create({Show::create(), ScaleTo::create(0.4f, 1.0f), CallFunc::create([this] { Enter_star(); })}));

    panel->addChild(numberLabel(iKill, {500, 205}));
    panel->addChild(numberLabel(iRMoney, {500, 150}));

    auto button = [this](const char* frame, Vec2 anchor, Vec2 at, int tag) {
        MenuItemSprite* item = MenuItemSprite::create(Sprite::createWithSpriteFrameName(frame), Sprite::createWithSpriteFrameName(frame),
                                                      [this](Ref* sender) { Enter_menu(sender); });
        item->setAnchorPoint(anchor);
        item->setPosition(at);
        item->setTag(tag);
        return item;
    };
    Menu* menu = Menu::create({button("win_restart.png", {0, 0}, {60, 20}, 2), button("pause_backgame0.png", {1, 0}, {630, 20}, 5)});
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

void InfoBar::Enter_star() {
    setPosition(0, 0);
    runAction(Sequence::create({RotateTo::create(0.05f, 1), RotateTo::create(0.05f, -1), RotateTo::create(0.05f, 0)}));
    const float t = 1.0f / 30;
    runAction(Sequence::create({MoveBy::create(t, {0, 11}), MoveBy::create(t, {0, -11}), MoveBy::create(t, {0, 9}),
                                MoveBy::create(t, {0, -9}), MoveBy::create(t, {0, 7}), MoveBy::create(t, {0, -7})}));
    if (Node* panel = getChildByTag(700))
        if (Node* halo = panel->getChildByTag(701)) halo->runAction(RepeatForever::create(RotateBy::create(0.5f, 180)));
}

// ---- fail -----------------------------------------------------------------------------------

void InfoBar::ShowFail() {
    unschedule("updateTime");
    Director::getInstance().pause();
    ShowFailScore();
}

void InfoBar::ShowFailScore() {
    const Size win = Director::getInstance().getWinSize();
    Sprite* panel = Sprite::createWithSpriteFrameName("fail_bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel, 201, 700);
    panel->addChild(numberLabel(iKill, {486, 240}));

    auto button = [this](const char* frame, Vec2 anchor, Vec2 at, int tag) {
        MenuItemSprite* item = MenuItemSprite::create(Sprite::createWithSpriteFrameName(frame), Sprite::createWithSpriteFrameName(frame),
                                                      [this](Ref* sender) { Enter_menu(sender); });
        item->setAnchorPoint(anchor);
        item->setPosition(at);
        item->setTag(tag);
        return item;
    };
    Menu* menu = Menu::create({button("win_restart.png", {0, 0}, {25, 20}, 2), button("fail_select.png", {0, 0}, {240, 20}, 5),
                               button("fail_fuhuo.png", {1, 0}, {655, 110}, 10)});
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

// ---- the shared button handler ----------------------------------------------------------------

void InfoBar::Enter_menu(Ref* sender) {
    auto* item = dynamic_cast<MenuItem*>(sender);
    if (!item) return;
    auto* menu = dynamic_cast<Menu*>(item->getParent());
    Director& d = Director::getInstance();
    auto& audio = AudioEngine::getInstance();
    switch (item->getTag()) {
        case 1:
            d.resume();
            audio.stopBackgroundMusic();
            d.replaceScene(MainMenuScene::scene());
            MorvaneIns::ShowBannerAd();
            if (menu) menu->setEnabled(false);
            break;
        case 2:
            d.resume();
            audio.stopBackgroundMusic();
            d.replaceScene(Loading::scene());
            if (menu) menu->setEnabled(false);
            break;
        case 4:
            d.resume();
            removeChildByTag(600, true);
            break;
        case 5: {
            d.resume();
            const int n = iStage + 1;
            if (store().getBoolForKey(formatKey(kKeyLevelUnlock, n / 6, n % 6)) && iStage < 35) {
                iStage += 1;
                store().setIntegerForKey(kKeyStage, iStage);
                store().flush();
            }
            // The level select takes this place once it exists; the main menu leads there.
            d.replaceScene(MainMenuScene::scene());
            audio.stopBackgroundMusic();
            audio.playBackgroundMusic("music/mu_menu.mp3", true);
            MorvaneIns::ShowBannerAd();
            if (menu) menu->setEnabled(false);
            break;
        }
        default:
            break;
    }
}
