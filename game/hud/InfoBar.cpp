#include "hud/InfoBar.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/GameGlobals.h"
#include "battle/Effect.h"
#include "battle/Loading.h"
#include "bridge/DialogBridge.h"
#include "bridge/EncodeUtil.h"
#include "bridge/MorvaneIns.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "hud/MessagePlate.h"
#include "hud/TutorialShade.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectLevelScene.h"

using namespace engine;

namespace {

SettingsStore& store() { return SettingsStore::getInstance(); }
Size winSize() { return Director::getInstance().getWinSize(); }

LabelAtlas* digits(int value, const char* atlas, float w, float h, const Vec2& anchor, const Vec2& at) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    LabelAtlas* label = LabelAtlas::create(text, atlas, w, h, '.');
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

std::string clockText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// A menu item with the same frame as its normal and selected image.
MenuItemSprite* frameButton(const char* normal, const char* selected, const Vec2& anchor, const Vec2& at, int tag,
                            MenuItem::Handler handler) {
    MenuItemSprite* item = MenuItemSprite::create(Sprite::createWithSpriteFrameName(normal),
                                                  Sprite::createWithSpriteFrameName(selected), std::move(handler));
    item->setAnchorPoint(anchor);
    item->setPosition(at);
    item->setTag(tag);
    return item;
}

}  // namespace

InfoBar* InfoBar::create() { return createWithInit(new InfoBar()); }

bool InfoBar::init() {
    if (!Layer::init()) return false;
    // Every HUD fills the reward tables past their four stored entries.
    // Each entry is the sum of the three before it; the sums grow past the int range after a few
    // dozen entries, so they are added in 64 bits and held at the int maximum from there on.
    auto sumOfThree = [](const int* table, int i) {
        const int64_t sum = int64_t{table[i - 1]} + table[i - 2] + table[i - 3];
        return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
    };
    for (int i = 4; i < 1000; ++i) {
        rewardTime[i] = sumOfThree(rewardTime, i);
        rewardGold[i] = sumOfThree(rewardGold, i);
    }
    const Size win = winSize();
    const float W = win.width, H = win.height;

    auto& nc = NotificationCenter::getInstance();
    nc.addObserver(this, [this](Ref* s) { UpDataGold(s); }, "UpDataGold");
    nc.addObserver(this, [this](Ref* s) { UpDataBlood(s); }, "UpDataBlood");
    nc.addObserver(this, [this](Ref* s) { UpDataJinDu(s); }, "UpDataJinDu");
    nc.addObserver(this, [this](Ref* s) { ShowIntroduce(s); }, "ShowIntroduce");
    nc.addObserver(this, [this](Ref* s) { ShowEvent(s); }, "ShowEvent");
    nc.addObserver(this, [this](Ref* s) { delEvent(s); }, "delEvent");
    nc.addObserver(this, [this](Ref* s) { TeachEnd(s); }, "TeachEnd");
    nc.addObserver(this, [this](Ref* s) { Enter_stop(s); }, "Enter_stop");

    Sprite* bar = Sprite::createWithSpriteFrameName("blood_bar.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, H - 80);
    addChild(bar);
    pBloodFill = Sprite::create("blood.png", {0, 0, 133, 49});
    pBloodFill->setAnchorPoint({0, 0});
    pBloodFill->setPosition(100, H - 80);
    addChild(pBloodFill);

    // The hit flash waits unseen; it runs on the UI clock so it also fades over a paused screen.
    pHitFlash = Sprite::create("xiaoguo_blood.png");
    pHitFlash->setAnchorPoint({0.5f, 0.5f});
    pHitFlash->setPosition(W / 2, H / 2);
    pHitFlash->setRunsWhilePaused(true);
    pHitFlash->setOpacity(0);
    pHitFlash->setVisible(false);
    addChild(pHitFlash, kZHitFlash);

    Sprite* portrait = Sprite::createWithSpriteFrameName("logo_person.png");
    portrait->setAnchorPoint({0, 0});
    portrait->setPosition(10, H - 100);
    addChild(portrait);

    if (iStage % 6 != 0) ShowIntroduce(nullptr);

    Sprite* title = Sprite::createWithSpriteFrameName("lb_comb.png");
    title->setAnchorPoint({0, 0});
    title->setPosition(80, 120);
    title->setOpacity(0);
    addChild(title, 0, 101);
    LabelAtlas* burst = LabelAtlas::create("111000", "lb_zi.png", 32, 40, '.');
    burst->setAnchorPoint({1, 0});
    burst->setPosition(190, 152);
    burst->setOpacity(0);
    addChild(burst, 0, 100);

    LabelAtlas* gold = digits(store().getIntegerForKey(kKeyMyGold), "lb_zi.png", 32, 40, {0.5f, 0.5f}, {790, 35});
    gold->setScale(0.5f);
    addChild(gold, 0, 111);

    Sprite* progress = Sprite::createWithSpriteFrameName("jindu_tiao.png");
    progress->setAnchorPoint({0, 0});
    progress->setPosition(300, 560);
    addChild(progress, 0, 900);
    char levelText[16];
    std::snprintf(levelText, sizeof levelText, "%d-%d", iStage / 6 + 1, iStage % 6 + 1);
    Label* level = Label::create(levelText, "MarkerFelt-Thin", 24);
    level->setColor(Color3B::WHITE);
    level->setAnchorPoint({0.5f, 0.5f});
    level->setPosition(481, 575);
    addChild(level, 1);
    Sprite* fill = Sprite::create("jindu_bar.png", {0, 0, 362, 30});
    fill->setAnchorPoint({0, 0});
    fill->setPosition(0, 0);
    progress->addChild(fill, 0, 901);
    Sprite* marker = Sprite::createWithSpriteFrameName("jindu_dian.png");
    marker->setAnchorPoint({0.5f, 0});
    marker->setPosition(362, 15);
    progress->addChild(marker, 0, 902);

    Menu* pauseMenu = Menu::create(
        {frameButton("button_stop.png", "button_stop.png", {1, 1}, {W, H}, -1, [this](Ref* s) { Enter_stop(s); })});
    pauseMenu->setAnchorPoint({0, 0});
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu);

    MenuItemSprite* reward = MenuItemSprite::create(
        Sprite::createWithSpriteFrameName("button_jiangli.png"), Sprite::createWithSpriteFrameName("button_jiangli1.png"),
        Sprite::createWithSpriteFrameName("button_jiangli2.png"), [this](Ref* s) { Enter_reward(s); });
    reward->setAnchorPoint({1, 1});
    reward->setPosition(W, H - 100);
    reward->setEnabled(false);
    reward->setTag(1);
    Label* countdown = Label::create(clockText(iCurTime), "MarkerFelt-Thin", kCountdownFontSize);
    countdown->setColor(Color3B::WHITE);
    countdown->setAnchorPoint({0.5f, 0.5f});
    countdown->setPosition(50, 20);
    reward->addChild(countdown, 0, 11);
    Menu* rewardMenu = Menu::create({reward});
    rewardMenu->setAnchorPoint({0, 0});
    rewardMenu->setPosition(0, 0);
    addChild(rewardMenu, 0, 333);
    if (iCurTime == 0) {
        reward->setEnabled(true);
        countdown->setVisible(false);
    }

    schedule([this](float dt) { step(dt); }, "step", 1.0f);
    ShowTeach();
    return true;
}

InfoBar::~InfoBar() {
    NotificationCenter::getInstance().removeAllObservers(this);
    unschedule("step");
}

// ---- bar and counters -------------------------------------------------------------------------

int InfoBar::countNum(int n) {
    int digits = 0;
    for (; n != 0; n /= 10) ++digits;
    return digits;
}

void InfoBar::UpDataGold(Ref*) {
    const int gold = store().getIntegerForKey(kKeyMyGold);
    auto* label = dynamic_cast<LabelAtlas*>(getChildByTag(111));
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", gold);
    label->setString(text);
    Animation* coin = Animation::createWithFramePattern("jinbi_00%d.png", 18, 1.0f / 36);
    Effect* flash = Effect::create();
    flash->setScale(2.0f);
    flash->setPosition(static_cast<float>(16 * countNum(gold)), 20);
    label->addChild(flash);
    flash->runAction(Sequence::create({Animate::create(coin), CallFunc::create([flash] { flash->CallBack_Effect(); })}));
}

void InfoBar::UpDataBlood(Ref*) {
    if (pBloodFill) pBloodFill->setTextureRect({0, 0, HP_Player * 133 / maxHP_Player, 49});
    // Every hit restarts the one flash: full red, then a 1 s fade.
    if (!pHitFlash) return;
    pHitFlash->stopAllActions();
    pHitFlash->setVisible(true);
    pHitFlash->setOpacity(255);
    pHitFlash->runAction(Sequence::create({FadeTo::create(1.0f, 0), Hide::create()}));
}

void InfoBar::UpDataJinDu(Ref*) {
    const int remaining = 3 * iRoundTime - (iRoundTime * iRound + iGameTime);
    const int v = remaining < 0.1 ? 0 : remaining * 362;
    const int w = iRoundTime > 0 ? v / (3 * iRoundTime) : 0;
    Node* frame = getChildByTag(900);
    if (!frame) return;
    if (auto* bar = dynamic_cast<Sprite*>(frame->getChildByTag(901))) bar->setTextureRect({0, 0, static_cast<float>(w), 30});
    if (Node* marker = frame->getChildByTag(902)) marker->setPosition(static_cast<float>(w), 15);
}

void InfoBar::updateCountdown() {
    Node* menu = getChildByTag(333);
    auto* button = menu ? dynamic_cast<MenuItem*>(menu->getChildByTag(1)) : nullptr;
    auto* label = button ? dynamic_cast<Label*>(button->getChildByTag(11)) : nullptr;
    if (!button || !label) return;
    if (iCurTime != 0) {
        label->setString(clockText(iCurTime));
    } else {
        button->setEnabled(true);
        label->setVisible(false);
    }
}

void InfoBar::step(float) {
    if (iCurTime != 0) {
        iCurTime -= 1;
        Node* menu = getChildByTag(333);
        auto* button = menu ? dynamic_cast<MenuItem*>(menu->getChildByTag(1)) : nullptr;
        if (auto* label = button ? dynamic_cast<Label*>(button->getChildByTag(11)) : nullptr) label->setString(clockText(iCurTime));
    } else {
        updateCountdown();
    }
}

void InfoBar::Enter_reward(Ref*) {
    const Size win = winSize();
    char text[256];
    std::snprintf(text, sizeof text, "%s%d%s", EncodeUtil::strToUTF8("Reward1").c_str(), rewardGold[iReward],
                  EncodeUtil::strToUTF8("Reward2").c_str());
    // Above the round cards (a card fading at the centre would cover the plate).
    showMessagePlate(this, text, Color3B::WHITE, {win.width / 2, win.height / 2}, kZPlate, 3.0f);
    store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + rewardGold[iReward]);
    NotificationCenter::getInstance().postNotification("UpDataGold");
    iReward += 1;
    iCurTime = rewardTime[iReward];
    Node* menu = getChildByTag(333);
    if (auto* button = menu ? dynamic_cast<MenuItem*>(menu->getChildByTag(1)) : nullptr) {
        button->setEnabled(false);
        if (auto* label = dynamic_cast<Label*>(button->getChildByTag(11))) {
            label->setVisible(true);
            label->setString(clockText(iCurTime));
        }
    }
}

void InfoBar::ShowHit(int count) {
    for (int tag : {100, 101}) {
        Node* n = getChildByTag(tag);
        if (!n) continue;
        if (tag == 100) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", count);
            if (auto* l = dynamic_cast<LabelAtlas*>(n)) l->setString(text);
        }
        n->setOpacity(255);
        n->stopAllActions();
        n->runAction(Sequence::create({DelayTime::create(1.0f), FadeTo::create(1.0f, 0)}));
    }
    static const int kCounts[7] = {10, 20, 50, 100, 200, 500, 1000};
    static const int kBonus[7] = {5, 10, 25, 50, 100, 250, 500};
    int bonus = -1;
    for (int i = 0; i < 7; ++i)
        if (kCounts[i] == count) bonus = kBonus[i];
    if (bonus < 0) return;
    store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + bonus);
    UpDataGold(nullptr);

    Effect* bubble = Effect::createWithSpriteFrameName("speak_class.png");
    bubble->setAnchorPoint({0.5f, 0});
    bubble->setPosition(390, 85);
    addChild(bubble, 1);
    char key[32];
    std::snprintf(key, sizeof key, "HitTalk%d", count);
    Label* talk = Label::create(EncodeUtil::strToUTF8(key), "MarkerFelt-Thin", 16, {120, 160}, TextAlignment::Left);
    talk->setColor({0, 0, 0});
    talk->setAnchorPoint({0, 1});
    talk->setPosition(5, 55);
    bubble->addChild(talk);
    bubble->runAction(Sequence::create({DelayTime::create(3.0f), CallFunc::create([bubble] { bubble->CallBack_Effect(); })}));

    const Size win = winSize();
    Effect* banner = Effect::createWithSpriteFrameName("lb_comb.png");
    banner->setScale(2.0f);
    banner->setAnchorPoint({0.5f, 0});
    banner->setPosition(0, win.height / 2);
    addChild(banner, 10);
    banner->addChild(digits(count, "lb_zi.png", 32, 40, {1, 0}, {110, 32}));
    char money[256];
    std::snprintf(money, sizeof money, "%s%d%s", EncodeUtil::strToUTF8("Reward1").c_str(), bonus,
                  EncodeUtil::strToUTF8("Reward2").c_str());
    Label* words = Label::create(money, "MarkerFelt-Thin", 16);
    words->setColor({255, 255, 0});
    words->setAnchorPoint({0, 0});
    words->setPosition(30, 70);
    banner->addChild(words);
    banner->runAction(Sequence::create({MoveBy::create(0.5f, {win.width / 2, 0}), DelayTime::create(2.0f),
                                        CallFunc::create([banner] { banner->CallBack_Effect(); })}));
}

// ---- pause and offers -------------------------------------------------------------------------

void InfoBar::Enter_stop(Ref* sender) {
    Director& d = Director::getInstance();
    // Paused already (another panel, a talk, the tutorial, the fail screen), or the panel is
    // still fading in.
    if (d.isPaused() || getChildByTag(600)) return;
    if (sender) MorvaneIns::ShowFullAds("gamepause");
    const Size win = winSize();
    Sprite* panel = Sprite::createWithSpriteFrameName("pause_bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    panel->setOpacity(0);
    addChild(panel, 1000, 600);
    panel->runAction(Sequence::create({FadeTo::create(0.25f, 255), CallFunc::create([this] { StopCallBack(); })}));
    Menu* menu = Menu::create({frameButton("pause_backmenu0.png", "pause_backmenu0.png", {0, 0}, {34.5f, 30}, 1,
                                           [this](Ref* s) { Enter_menu(s); }),
                               frameButton("pause_backgame0.png", "pause_backgame0.png", {0, 0}, {273, 30}, 4,
                                           [this](Ref* s) { Enter_menu(s); })});
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

void InfoBar::StopCallBack() { Director::getInstance().pause(); }

void InfoBar::Enter_stop4(Ref*) {
    // A pause panel still fading in would pause the battle again once the offer is closed.
    removeChildByTag(600, true);
    Director::getInstance().pause();
    Sprite* panel = Sprite::create(DialogBridge::getImageNameEN("shop_bg.png"));
    panel->setPosition(480, 340);
    addChild(panel, 1000, 604);
    Sprite* text = Sprite::createWithSpriteFrameName("jinbubuzu10.png");
    text->setPosition(341, 152);
    panel->addChild(text);
    Menu* menu = Menu::create({frameButton("shopMsgButton1.png", "shopMsgButton1_1.png", {0.5f, 0.5f}, {341, 72}, 1,
                                           [this](Ref* s) { Enter_menu4(s); }),
                               frameButton("shop_exit.png", "shop_exit.png", {1, 1}, {658, 415}, 2,
                                           [this](Ref* s) { Enter_menu4(s); })});
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    panel->addChild(menu);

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
    panel->addChild(digits(asked, "zi1.png", 22, 34, {0, 0}, {455, 190}));
}

void InfoBar::Enter_menu4(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    const Size win = winSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    if (item->getTag() == 1) {
        const int price = store().getIntegerForKey(kKeyTryCurPrice);
        const int gun = store().getIntegerForKey(kKeyTryId);
        const int gold = store().getIntegerForKey(kKeyMyGold);
        if (gold < price) {
            showMessagePlate(this, EncodeUtil::strToUTF8("Buy2"), {255, 255, 0}, centre, kZPlate, 1.0f);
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
        removeChildByTag(604, true);
        NotificationCenter::getInstance().postNotification("trybuySuccess");
        showMessagePlate(this, EncodeUtil::strToUTF8("Buy1"), {255, 255, 0}, centre, kZPlate, 3.0f);
    } else if (item->getTag() == 2) {
        Director::getInstance().resume();
        removeChildByTag(604, true);
        NotificationCenter::getInstance().postNotification("trybuyFail");
    }
}

// ---- win --------------------------------------------------------------------------------------

void InfoBar::ShowWin(int) {
    unschedule("step");
    ShowScore(0, 0, iStar);
}

void InfoBar::ShowScore(int, int, int stars) {
    MorvaneIns::ShowFullAds("gamegift");
    AudioEngine::getInstance().playEffect("music/mu_pingjia.mp3");
    store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + iRMoney);
    NotificationCenter::getInstance().postNotification("UpDataGold");

    const Size win = winSize();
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

    panel->addChild(digits(iKill, "lb_zi.png", 32, 40, {0, 0.5f}, {500, 205}));
    panel->addChild(digits(iRMoney, "lb_zi.png", 32, 40, {0, 0.5f}, {500, 150}));

    auto handler = [this](Ref* s) { Enter_menu(s); };
    Menu* menu = Menu::create({frameButton("win_restart.png", "win_restart.png", {0, 0}, {60, 20}, 2, handler),
                               frameButton("pause_backgame0.png", "pause_backgame0.png", {1, 0}, {630, 20}, 5, handler)});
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

// ---- fail -------------------------------------------------------------------------------------

void InfoBar::ShowFail() {
    unschedule("step");
    // A pause panel still fading in would stand over the fail screen, and its Continue would
    // run the lost battle behind it.
    removeChildByTag(600, true);
    Director::getInstance().pause();
    ShowFailScore();
}

void InfoBar::ShowFailScore() {
    const Size win = winSize();
    Sprite* panel = Sprite::createWithSpriteFrameName("fail_bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel, 201, 700);
    panel->addChild(digits(iKill, "lb_zi.png", 32, 40, {0, 0.5f}, {486, 240}));
    auto handler = [this](Ref* s) { Enter_menu(s); };
    Menu* menu = Menu::create({frameButton("win_restart.png", "win_restart.png", {0, 0}, {25, 20}, 2, handler),
                               frameButton("fail_select.png", "fail_select.png", {0, 0}, {240, 20}, 5, handler),
                               frameButton("fail_fuhuo.png", "fail_fuhuo.png", {1, 0}, {655, 110}, 10, handler)});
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
    const Size win = winSize();
    const Vec2 centre{win.width / 2, win.height / 2};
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
            d.replaceScene(SelectLevelScene::scene());
            audio.stopBackgroundMusic();
            audio.playBackgroundMusic("music/mu_menu.mp3", true);
            MorvaneIns::ShowBannerAd();
            if (menu) menu->setEnabled(false);
            break;
        }
        case 10: {
            const int gold = store().getIntegerForKey(kKeyMyGold);
            if (gold >= 1000) {
                store().setIntegerForKey(kKeyMyGold, gold - 1000);
                UpDataGold(nullptr);
                d.resume();
                removeChildByTag(700, true);
                NotificationCenter::getInstance().postNotification("fuhuoSuccess");
                showMessagePlate(this, EncodeUtil::strToUTF8("Buy3"), {255, 255, 0}, centre, kZPlate, 2.0f);
            } else {
                showMessagePlate(this, EncodeUtil::strToUTF8("Buy2"), {255, 255, 0}, centre, kZPlate, 1.0f);
            }
            break;
        }
        default:
            break;
    }
}

// ---- story talks, introductions and tutorial ----------------------------------------------------

void InfoBar::ShowEvent(Ref*) {
    Director::getInstance().pause();
    const Size win = winSize();
    Sprite* box = Sprite::createWithSpriteFrameName("talk_kuang.png");
    box->setAnchorPoint({0.5f, 0});
    box->setPosition(win.width / 2, 0);
    addChild(box, 0, 1000);
    char key[32];
    std::snprintf(key, sizeof key, "EventTalk%d", iStage / 6);
    Label* text = Label::create(EncodeUtil::strToUTF8(key), "MarkerFelt-Thin", 24, {420, 160}, TextAlignment::Left);
    text->setColor({0, 0, 0});
    text->setAnchorPoint({0, 1});
    text->setPosition(250, 100);
    box->addChild(text);
}

void InfoBar::delEvent(Ref*) {
    // Resumes only what the talk paused: the first touch may come while the pause panel or an
    // offer holds the battle.
    if (!getChildByTag(1000)) return;
    removeChildByTag(1000, true);
    Director::getInstance().resume();
}

void InfoBar::ShowIntroduce(Ref*) {
    const Size win = winSize();
    char frame[32];
    std::snprintf(frame, sizeof frame, "Introduce%d.png", iIntroduce);
    Effect* card = Effect::createWithSpriteFrameName(frame);
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(win.width / 2, win.height / 2);
    addChild(card, kZCard);
    card->runAction(Sequence::create({FadeTo::create(3.0f, 0), CallFunc::create([card] { card->CallBack_Effect(); })}));
}

void InfoBar::hideIntroduce() {
    std::vector<Node*> cards;
    for (Node* child : getChildren())
        if (child->getZOrder() == kZCard && dynamic_cast<Effect*>(child)) cards.push_back(child);
    for (Node* card : cards) card->removeFromParent();
}

void InfoBar::ShowTeach() {
    if (store().getIntegerForKey(kKeyTeach) != 4) return;
    Director::getInstance().pause();
    removeChildByTag(6000, true);
    Sprite* hand = Sprite::create("shouzhi.png");
    hand->setPosition(393, 105);
    addChild(hand, 10000, 6000);
    Sprite* caption = Sprite::createWithSpriteFrameName("teach_17.png");
    caption->setPosition(503, 125);
    addChild(caption, 10000, 6001);
    onSetSprite("bt_left.png", {373, 45});
}

void InfoBar::onSetSprite(const std::string& frame, const Vec2& point) { drawTutorialShade(this, frame, point); }

void InfoBar::TeachEnd(Ref*) {
    Director::getInstance().resume();
    for (int tag : {6000, 6001, 9999}) removeChildByTag(tag, true);
}
