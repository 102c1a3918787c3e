// The pause panel and the trial offer of a dropped gun: both pause the battle; the offer sells the
// gun at its discounted price and puts it in the first free slot.
#include <cstdio>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "bridge/DialogBridge.h"
#include "bridge/EncodeUtil.h"
#include "bridge/MorvaneIns.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "hud/InfoBar.h"
#include "ui/Builders.h"
#include "ui/MessagePlate.h"

using namespace engine;

void InfoBar::Enter_stop(Ref* sender) {
    Director& d = Director::getInstance();
    // Paused already (another panel, a talk, the tutorial, the fail screen), or the panel is
    // still fading in.
    if (d.isPaused() || getChildByTag(kPausePanelTag)) return;
    // Once the battle is won or lost its screen is the only panel: nothing to pause.
    if (endScreenShows()) return;
    // A plate, burst or flash would stand still over the panel for as long as the battle waits.
    clearNotices();
    if (sender) MorvaneIns::ShowFullAds("gamepause");
    const Size win = d.getWinSize();
    Sprite* panel = Sprite::createWithSpriteFrameName("pause_bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    panel->setOpacity(0);
    addChild(panel, kZPanel, kPausePanelTag);
    panel->runAction(Sequence::create({FadeTo::create(0.25f, 255), CallFunc::create([this] { StopCallBack(); })}));
    panel->addChild(menuAtOrigin({frameButton("pause_backmenu0.png", "pause_backmenu0.png", {0, 0}, {34.5f, 30},
                                              kMainMenuTag, [this](Ref* s) { Enter_menu(s); }),
                                  frameButton("pause_backgame0.png", "pause_backgame0.png", {0, 0}, {273, 30},
                                              kResumeTag, [this](Ref* s) { Enter_menu(s); })}));
}

// Runs as the last step of the pause panel's fade.
void InfoBar::StopCallBack() { Director::getInstance().pause(); }

void InfoBar::Enter_stop4(Ref*) {
    // A pause panel still fading in would pause the battle again once the offer is closed.
    removeChildByTag(kPausePanelTag, true);
    // A plate alive as the offer opens (the revive's) would stand still over its BUY button.
    clearNotices();
    Director::getInstance().pause();
    Sprite* panel = Sprite::create(DialogBridge::getImageNameEN("shop_bg.png"));
    panel->setPosition(480, 340);
    addChild(panel, kZPanel, kTrialPanelTag);
    Sprite* text = Sprite::createWithSpriteFrameName("jinbubuzu10.png");
    text->setPosition(341, 152);
    panel->addChild(text);
    panel->addChild(menuAtOrigin({frameButton("shopMsgButton1.png", "shopMsgButton1_1.png", {341, 72}, kTrialBuyTag,
                                              [this](Ref* s) { Enter_menu4(s); }),
                                  frameButton("shop_exit.png", "shop_exit.png", {1, 1}, {658, 415}, kTrialCloseTag,
                                              [this](Ref* s) { Enter_menu4(s); })}));

    static const int kRates[4] = {70, 75, 80, 85};
    const int id = store().getIntegerForKey(kKeyTryId);
    const int price = store().getIntegerForKey(kKeyTryPrice);
    int rate = 100;
    for (int i = 1; i <= 3; ++i) {
        if (store().getIntegerForKey(formatKey(kKeyZheID, i)) == id) {
            const int n = store().getIntegerForKey(formatKey(kKeyZheNumb, i));
            if (n >= 0 && n <= 3) rate = kRates[n];
        }
    }
    const int asked = price * rate / 100;
    store().setIntegerForKey(kKeyTryCurPrice, asked);

    char gun[32];
    std::snprintf(gun, sizeof gun, "gun%d.png", id);
    Sprite* picture = Sprite::createWithSpriteFrameName(gun);
    picture->setScale(0.7f);
    picture->setPosition(334, 254);
    panel->addChild(picture);
    Sprite* caption = Sprite::createWithSpriteFrameName("zi_jiage.png");
    caption->setAnchorPoint({1, 0});
    caption->setPosition(450, 190);
    panel->addChild(caption);
    panel->addChild(atlasNumber(asked, "zi1.png", 22, 34, {0, 0}, {455, 190}));
}

void InfoBar::Enter_menu4(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    if (item->getTag() == kTrialBuyTag) {
        const int price = store().getIntegerForKey(kKeyTryCurPrice);
        const int gun = store().getIntegerForKey(kKeyTryId);
        const int gold = store().getIntegerForKey(kKeyMyGold);
        if (gold < price) {
            showCentrePlate(EncodeUtil::strToUTF8("Buy2"), {255, 255, 0}, 1.0f);
            return;
        }
        store().setIntegerForKey(kKeyMyGold, gold - price);
        UpDataGold(nullptr);
        store().setBoolForKey(formatKey(kKeyGunUnlock, gun), true);
        int carried = 0;
        for (int s = 0; s < 3; ++s)
            if (store().getIntegerForKey(formatKey(kKeySelectGun, s)) > 0) ++carried;
        if (carried == 3) store().setIntegerForKey(formatKey(kKeySelectGun, 0), 0);
        for (int s = 0; s < 3; ++s)
            if (store().getIntegerForKey(formatKey(kKeySelectGun, s)) == 0) {
                store().setIntegerForKey(formatKey(kKeySelectGun, s), gun);
                break;
            }
        Director::getInstance().resume();
        removeChildByTag(kTrialPanelTag, true);
        notifications().postNotification(kNoteTryBuySuccess);
        showCentrePlate(EncodeUtil::strToUTF8("Buy1"), {255, 255, 0}, 3.0f);
    } else if (item->getTag() == kTrialCloseTag) {
        Director::getInstance().resume();
        removeChildByTag(kTrialPanelTag, true);
        notifications().postNotification(kNoteTryBuyFail);
    }
}
