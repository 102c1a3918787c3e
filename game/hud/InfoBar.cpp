// The HUD's construction: the observers it answers and the layout of the bar, the counters and
// the pause and reward buttons. Each panel's behaviour lives in its own file (see InfoBar.h).
#include "hud/InfoBar.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/StageNumber.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "ui/Builders.h"

using namespace engine;

// Builds the battle HUD in one pass: it extends the reward tables, subscribes to the game's
// notifications, lays out the sprites and buttons, and last starts a one-second tick and the
// teaching step. After that the HUD is driven by notifications, button presses and the tick. Parts
// that change later are held in a member or given a tag to be found by. The destructor undoes the
// subscriptions and the tick, since their callbacks capture this object.
InfoBar* InfoBar::create() { return createWithInit(new InfoBar()); }

bool InfoBar::init() {
    if (!Layer::init()) return false;
    setKeyboardEnabled(true);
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
    const Size win = Director::getInstance().getWinSize();
    const float W = win.width, H = win.height;

    auto& nc = notifications();
    nc.addObserver(
        this, [this](Ref* s) { UpDataGold(s); }, kNoteGoldChanged);
    nc.addObserver(
        this, [this](Ref* s) { UpDataBlood(s); }, kNoteHealthChanged);
    nc.addObserver(
        this, [this](Ref* s) { UpDataJinDu(s); }, kNoteProgress);
    nc.addObserver(
        this, [this](Ref* s) { ShowIntroduce(s); }, kNoteShowIntroduce);
    nc.addObserver(
        this, [this](Ref* s) { ShowEvent(s); }, kNoteShowEvent);
    nc.addObserver(
        this, [this](Ref* s) { delEvent(s); }, kNoteHideEvent);
    nc.addObserver(
        this, [this](Ref* s) { TeachEnd(s); }, kNoteTeachEnd);
    nc.addObserver(
        this, [this](Ref* s) { Enter_stop(s); }, kNotePause);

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

    if (stageLevel(iStage) != 0) ShowIntroduce(nullptr);

    Sprite* title = Sprite::createWithSpriteFrameName("lb_comb.png");
    title->setAnchorPoint({0, 0});
    title->setPosition(80, 120);
    title->setOpacity(0);
    addChild(title, 0, kBurstTitleTag);
    LabelAtlas* burst = LabelAtlas::create("111000", "lb_zi.png", 32, 40, '.');
    burst->setAnchorPoint({1, 0});
    burst->setPosition(190, 152);
    burst->setOpacity(0);
    addChild(burst, 0, kBurstCountTag);

    LabelAtlas* gold = atlasNumber(store().getIntegerForKey(kKeyMyGold), "lb_zi.png", 32, 40, {0.5f, 0.5f}, {790, 35});
    gold->setScale(0.5f);
    addChild(gold, 0, kGoldTag);

    Sprite* progress = Sprite::createWithSpriteFrameName("jindu_tiao.png");
    progress->setAnchorPoint({0, 0});
    progress->setPosition(300, 560);
    addChild(progress, 0, kProgressTag);
    Label* level =
        Label::create(intText(stageScene(iStage) + 1) + "-" + intText(stageLevel(iStage) + 1), "MarkerFelt-Thin", 24);
    level->setColor(Color3B::WHITE);
    level->setAnchorPoint({0.5f, 0.5f});
    level->setPosition(481, 575);
    addChild(level, kZLevel);
    Sprite* fill = Sprite::create("jindu_bar.png", {0, 0, 362, 30});
    fill->setAnchorPoint({0, 0});
    fill->setPosition(0, 0);
    progress->addChild(fill, 0, kProgressFillTag);
    Sprite* marker = Sprite::createWithSpriteFrameName("jindu_dian.png");
    marker->setAnchorPoint({0.5f, 0});
    marker->setPosition(362, 15);
    progress->addChild(marker, 0, kProgressMarkerTag);

    addChild(menuAtOrigin({frameButton("button_stop.png", "button_stop.png", {1, 1}, {W, H}, Node::INVALID_TAG,
                                       [this](Ref* s) { Enter_stop(s); })}));

    MenuItemSprite* reward = MenuItemSprite::create(Sprite::createWithSpriteFrameName("button_jiangli.png"),
                                                    Sprite::createWithSpriteFrameName("button_jiangli1.png"),
                                                    Sprite::createWithSpriteFrameName("button_jiangli2.png"),
                                                    [this](Ref* s) { Enter_reward(s); });
    reward->setAnchorPoint({1, 1});
    reward->setPosition(W, H - 100);
    reward->setEnabled(false);
    reward->setTag(kRewardButtonTag);
    Label* countdown = Label::create(clockText(iCurTime), "MarkerFelt-Thin", kCountdownFontSize);
    countdown->setColor(Color3B::WHITE);
    countdown->setAnchorPoint({0.5f, 0.5f});
    countdown->setPosition(50, 20);
    reward->addChild(countdown, 0, kCountdownTag);
    addChild(menuAtOrigin({reward}), 0, kRewardMenuTag);
    if (iCurTime == 0) {
        reward->setEnabled(true);
        countdown->setVisible(false);
    }

    schedule([this](float dt) { step(dt); }, "step", 1.0f);
    // The centre's lanes look for a free one every frame on the UI clock, so that a notice
    // waiting over a paused screen (the fail screen) shows once the one before it has gone.
    Node* lanesClock = Node::create();
    lanesClock->setRunsWhilePaused(true);
    addChild(lanesClock);
    lanesClock->schedule([this](float) { lanes_.tick(); }, "lanes");
    ShowTeach();
    return true;
}

InfoBar::~InfoBar() {
    notifications().removeAllObservers(this);
    unschedule("step");
}
