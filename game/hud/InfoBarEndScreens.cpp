// The win and the fail screens and the button handler they share with the pause panel: back to
// the main menu, the level again, back to the battle, the level list, the revive.
#include <cstdio>
#include <vector>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/Loading.h"
#include "battle/StageNumber.h"
#include "bridge/EncodeUtil.h"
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
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "hud/InfoBar.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectLevelScene.h"
#include "ui/Builders.h"
#include "ui/Effect.h"
#include "ui/MessagePlate.h"

using namespace engine;

// ---- win --------------------------------------------------------------------------------------

void InfoBar::clearNotices() {
    // Plates are gathered first and removed in a second loop, because removeFromParent changes the
    // child list the first loop is walking.
    std::vector<Node*> plates;
    for (Node* child : getChildren())
        if (child->getZOrder() == kZPlate && dynamic_cast<Effect*>(child)) plates.push_back(child);
    for (Node* plate : plates) plate->removeFromParent();
    removeChildByTag(kBurstBubbleTag, true);
    removeChildByTag(kBurstBannerTag, true);
    if (pHitFlash) {
        pHitFlash->stopAllActions();
        pHitFlash->setOpacity(0);
        pHitFlash->setVisible(false);
    }
}

// The argument is unused: the stars come from iStar. The director keeps running, unlike in
// ShowFail, because the panel's fade and the badge's landing are actions that need time to pass;
// only the step is unscheduled.
void InfoBar::ShowWin(int) {
    unschedule("step");
    // The pause panel opened in the half second before the win screen would stand over it.
    removeChildByTag(kPausePanelTag, true);
    clearNotices();
    ShowScore(0, 0, iStar);
}

// The first two arguments are unused. Each call pays iRMoney into the stored gold, so one victory
// must reach this once.
void InfoBar::ShowScore(int, int, int stars) {
    MorvaneIns::ShowFullAds("gamegift");
    AudioEngine::getInstance().playEffect("music/mu_pingjia.mp3");
    store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + iRMoney);
    // Posted after the write, so an observer that reads the stored gold gets the new total: 500
    // held and 120 earned reads as 620.
    notifications().postNotification(kNoteGoldChanged);

    const Size win = Director::getInstance().getWinSize();
    Sprite* panel = Sprite::createWithSpriteFrameName("win_bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    panel->setOpacity(0);
    addChild(panel, kZEndPanel, kEndPanelTag);
    panel->runAction(FadeIn::create(0.5f));

    Sprite* halo = Sprite::createWithSpriteFrameName("win_quan.png");
    halo->setPosition(511, 321);
    panel->addChild(halo, 0, kHaloTag);

    char badge[32];
    std::snprintf(badge, sizeof badge, "win_star%d.png", stars);
    Sprite* star = Sprite::createWithSpriteFrameName(badge);
    star->setPosition(511, 321);
    star->setScale(10);
    // Hidden until the sequence's Show runs, so the badge is not seen standing still at ten times
    // its size. It then shrinks to normal size in 0.4 seconds, and Enter_star shakes the HUD as it
    // lands.
    star->setVisible(false);
    panel->addChild(star);
    star->runAction(
        Sequence::create({Show::create(), ScaleTo::create(0.4f, 1.0f), CallFunc::create([this] { Enter_star(); })}));

    panel->addChild(atlasNumber(iKill, "lb_zi.png", 32, 40, {0, 0.5f}, {500, 205}));
    panel->addChild(atlasNumber(iRMoney, "lb_zi.png", 32, 40, {0, 0.5f}, {500, 150}));

    // Enter_menu tells the buttons apart by tag alone, so a button added here needs a case there.
    auto handler = [this](Ref* s) { Enter_menu(s); };
    panel->addChild(menuAtOrigin(
        {frameButton("win_restart.png", "win_restart.png", {0, 0}, {60, 20}, kRestartTag, handler),
         frameButton("pause_backgame0.png", "pause_backgame0.png", {1, 0}, {630, 20}, kSelectLevelTag, handler)}));
}

// Needs the end panel that ShowScore adds; without it the call does nothing. It writes the line
// and leaves the stored gold alone.
void InfoBar::ShowFirstWinBonus(int gold) {
    Node* panel = getChildByTag(kEndPanelTag);
    if (!panel) return;
    Label* line = Label::create(EncodeUtil::strToUTF8("FirstWinBonus") + intText(gold), "MarkerFelt-Thin", 24);
    line->setColor({200, 80, 10});
    line->setAnchorPoint({0.5f, 0.5f});
    line->setPosition(430, 108);
    panel->addChild(line, 0, kFirstWinBonusTag);
}

void InfoBar::Enter_star() {
    // The moves below are relative and cancel out (11 - 11 + 9 - 9 + 7 - 7 = 0), so starting from
    // the origin brings the HUD back to it after 0.2 seconds. An earlier offset would otherwise
    // remain.
    setPosition(0, 0);
    runAction(Sequence::create({RotateTo::create(0.05f, 1), RotateTo::create(0.05f, -1), RotateTo::create(0.05f, 0)}));
    const float t = 1.0f / 30;
    runAction(Sequence::create({MoveBy::create(t, {0, 11}), MoveBy::create(t, {0, -11}), MoveBy::create(t, {0, 9}),
                                MoveBy::create(t, {0, -9}), MoveBy::create(t, {0, 7}), MoveBy::create(t, {0, -7})}));
    // At 180 degrees each half second the halo makes one full turn a second, for as long as the
    // panel lives.
    if (Node* panel = getChildByTag(kEndPanelTag))
        if (Node* halo = panel->getChildByTag(kHaloTag))
            halo->runAction(RepeatForever::create(RotateBy::create(0.5f, 180)));
}

// ---- fail -------------------------------------------------------------------------------------

void InfoBar::ShowFail() {
    unschedule("step");
    // A pause panel still fading in would stand over the fail screen, and its Continue would
    // run the lost battle behind it.
    removeChildByTag(kPausePanelTag, true);
    clearNotices();
    // The pause belongs to the director and outlasts this panel, so each button that leaves the
    // fail screen has to resume it in Enter_menu.
    Director::getInstance().pause();
    ShowFailScore();
}

// Expects the director to be paused already, so the panel is added at full opacity with no action:
// a fade would stand still. It shares kEndPanelTag with the win panel, and the revive removes it
// by that tag.
void InfoBar::ShowFailScore() {
    const Size win = Director::getInstance().getWinSize();
    Sprite* panel = Sprite::createWithSpriteFrameName("fail_bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel, kZEndPanel, kEndPanelTag);
    panel->addChild(atlasNumber(iKill, "lb_zi.png", 32, 40, {0, 0.5f}, {486, 240}));
    auto handler = [this](Ref* s) { Enter_menu(s); };
    panel->addChild(
        menuAtOrigin({frameButton("win_restart.png", "win_restart.png", {0, 0}, {25, 20}, kRestartTag, handler),
                      frameButton("fail_select.png", "fail_select.png", {0, 0}, {240, 20}, kSelectLevelTag, handler),
                      frameButton("fail_fuhuo.png", "fail_fuhuo.png", {1, 0}, {655, 110}, kReviveTag, handler)}));
}

// ---- the shared button handler ----------------------------------------------------------------

void InfoBar::Enter_menu(Ref* sender) {
    auto* item = dynamic_cast<MenuItem*>(sender);
    if (!item) return;
    auto* menu = dynamic_cast<Menu*>(item->getParent());
    Director& d = Director::getInstance();
    auto& audio = AudioEngine::getInstance();
    switch (item->getTag()) {
        case kMainMenuTag:
            // Resumed before the scene changes, because the director's pause would carry over and
            // hold the next scene still.
            d.resume();
            audio.stopBackgroundMusic();
            d.replaceScene(MainMenuScene::scene());
            MorvaneIns::ShowBannerAd();
            if (menu) menu->setEnabled(false);
            break;
        case kRestartTag:
            d.resume();
            audio.stopBackgroundMusic();
            d.replaceScene(Loading::scene());
            if (menu) menu->setEnabled(false);
            break;
        case kResumeTag:
            d.resume();
            // The pressed button sits inside this panel, so item and menu must not be used after
            // the removal.
            removeChildByTag(kPausePanelTag, true);
            break;
        case kSelectLevelTag: {
            d.resume();
            const int n = iStage + 1;
            // The unlock flag, not the battle's result, decides the step forward, since the win
            // and fail screens share this button. With iStage at 34 and the next level unlocked,
            // 35 is stored; at 35 it stays put.
            if (store().getBoolForKey(formatKey(kKeyLevelUnlock, stageScene(n), stageLevel(n))) && iStage < 35) {
                iStage += 1;
                store().setIntegerForKey(kKeyStage, iStage);
                store().flush();
            }
            d.replaceScene(SelectLevelScene::scene());
            audio.stopBackgroundMusic();
            audio.playBackgroundMusic("music/mu_menu.mp3", true);
            MorvaneIns::ShowBannerAd();
            if (menu) menu->setEnabled(false);
            break;
        }
        case kReviveTag: {
            const int gold = store().getIntegerForKey(kKeyMyGold);
            // Exactly 1000 is enough and leaves 0. With 999 nothing is taken and the fail panel
            // stays, the battle still paused, so the other buttons can still be chosen.
            if (gold >= 1000) {
                store().setIntegerForKey(kKeyMyGold, gold - 1000);
                UpDataGold(nullptr);
                d.resume();
                removeChildByTag(kEndPanelTag, true);
                notifications().postNotification(kNoteRevived);
                showCentrePlate(EncodeUtil::strToUTF8("Buy3"), {255, 255, 0}, 2.0f);
            } else {
                showCentrePlate(EncodeUtil::strToUTF8("Buy2"), {255, 255, 0}, 1.0f);
            }
            break;
        }
        default:
            break;
    }
}
