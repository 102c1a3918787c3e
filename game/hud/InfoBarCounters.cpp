// The bar and the counters: health, gold with its coin flash, round progress, the kill bursts
// with their bonus, and the timed gold reward with its countdown.
#include <cstdio>
#include <string>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "bridge/EncodeUtil.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/MenuItem.h"
#include "hud/InfoBar.h"
#include "ui/Builders.h"
#include "ui/Effect.h"
#include "ui/MessagePlate.h"

using namespace engine;

namespace {

// The timed reward's button, and the countdown it carries.
MenuItem* rewardButtonOf(const Node* hud) {
    // Both helpers return nullptr when a link of the chain is absent, so they can be nested and
    // the caller tests just the final result.
    Node* menu = hud->getChildByTag(InfoBar::kRewardMenuTag);
    return menu ? dynamic_cast<MenuItem*>(menu->getChildByTag(InfoBar::kRewardButtonTag)) : nullptr;
}
Label* countdownOf(const MenuItem* button) {
    return button ? dynamic_cast<Label*>(button->getChildByTag(InfoBar::kCountdownTag)) : nullptr;
}

}  // namespace

int InfoBar::countNum(int n) {
    int digits = 0;
    // 1250 goes through 125, 12 and 1 to 0, which makes four digits. A negative number ends the
    // loop too, since division truncates towards zero; its sign is not counted.
    for (; n != 0; n /= 10) ++digits;
    return digits;
}

void InfoBar::UpDataGold(Ref*) {
    // The amount is read from the store and not from the sender, so whoever changes the gold must
    // store it before calling or notifying.
    const int gold = store().getIntegerForKey(kKeyMyGold);
    auto* label = dynamic_cast<LabelAtlas*>(getChildByTag(kGoldTag));
    if (!label) return;
    label->setString(intText(gold));
    Animation* coin = AnimationCache::getInstance().framePattern("jinbi_00%d.png", 18, 1.0f / 36);
    Effect* flash = Effect::create();
    flash->setScale(2.0f);
    // On the coin at the right end of the counter's plate, clear of the digits however many: the
    // label is scaled by half about its centre, so 16 points per digit reach its right end and
    // 256 more the coin.
    flash->setPosition(static_cast<float>(16 * countNum(gold) + 256), 20);
    // As a child of the label, the flash is placed in the label's own unscaled points: 1250 gold
    // gives 16 * 4 + 256 = 320. Its scale of 2 cancels the label's half.
    label->addChild(flash);
    flash->playThenRemove({Animate::create(coin)});
}

void InfoBar::UpDataBlood(Ref*) {
    // The picture is cropped, not scaled: its left edge stays put and the right end moves in from
    // 133 points, to about half of that at half health.
    if (pBloodFill) pBloodFill->setTextureRect({0, 0, HP_Player * 133 / maxHP_Player, 49});
    // A hit restarts the one flash (full red, then a 1 s fade) once the fade has shown for a
    // while; hits in between leave it fading.
    if (!pHitFlash) return;
    constexpr float kFade = 1.0f;
    // With 0.4 s of a 1 s fade this gives 153, the opacity the fade reaches after 0.4 s. Above it
    // the flash is still too fresh to restart.
    const int restartBelow = static_cast<int>(255 * (1 - kHitFlashRestartSeconds / kFade));
    if (pHitFlash->isVisible() && pHitFlash->getOpacity() > restartBelow) return;
    // The old sequence has to go first, or its fade would go on pulling the opacity down and its
    // Hide would cut the new flash short.
    pHitFlash->stopAllActions();
    pHitFlash->setVisible(true);
    pHitFlash->setOpacity(255);
    pHitFlash->runAction(Sequence::create({FadeTo::create(kFade, 0), Hide::create()}));
}

void InfoBar::drawHitFlashOn(Node* field, int z) {
    if (!pHitFlash || !field) return;
    // The HUD's child list is what holds the flash, so this reference keeps it alive between the
    // two parents. Removing it without cleanup lets a fade in progress carry on.
    engine::RefPtr<Sprite> keep(pHitFlash);
    pHitFlash->removeFromParentAndCleanup(false);
    field->addChild(pHitFlash, z);
}

void InfoBar::UpDataJinDu(Ref*) {
    // Time left of three rounds, with iRound counted from 0. With 60 s rounds, 30 s into round 1,
    // it is 180 - 90 = 90.
    const int remaining = 3 * iRoundTime - (iRoundTime * iRound + iGameTime);
    const int v = remaining < 0.1 ? 0 : remaining * 362;
    // Multiplying by 362 before the division keeps the integer result precise: 90 * 362 / 180 =
    // 181, half the bar. A round time of zero gives an empty bar instead of a division by zero.
    const int w = iRoundTime > 0 ? v / (3 * iRoundTime) : 0;
    Node* frame = getChildByTag(kProgressTag);
    if (!frame) return;
    if (auto* bar = dynamic_cast<Sprite*>(frame->getChildByTag(kProgressFillTag)))
        bar->setTextureRect({0, 0, static_cast<float>(w), 30});
    if (Node* marker = frame->getChildByTag(kProgressMarkerTag)) marker->setPosition(static_cast<float>(w), 15);
}

void InfoBar::ShowBossBar(float fraction) {
    constexpr float kWidth = 362;
    // The bar is looked up by its tag, so the first call builds it and later ones just resize the
    // fill.
    auto* trough = dynamic_cast<Sprite*>(getChildByTag(kBossBarTag));
    if (!trough) {
        // The progress bar's picture again, just under it: the fill in the boss's red, its name
        // in white over the middle.
        trough = Sprite::createWithSpriteFrameName("jindu_tiao.png");
        trough->setAnchorPoint({0, 0});
        trough->setPosition(300, 522);
        addChild(trough, kZLevel, kBossBarTag);
        Sprite* fill = Sprite::create("jindu_bar.png", {0, 0, kWidth, 30});
        fill->setAnchorPoint({0, 0});
        fill->setPosition(0, 0);
        fill->setColor({255, 40, 40});
        trough->addChild(fill, 0, kBossBarFillTag);
        Label* name = Label::create(EncodeUtil::strToUTF8("BossName"), "MarkerFelt-Thin", 18);
        name->setColor(Color3B::WHITE);
        name->setAnchorPoint({0.5f, 0.5f});
        name->setPosition(184, 15);
        // Depth 1 puts the name over the fill, which is at 0.
        trough->addChild(name, 1, kBossNameTag);
    }
    // Held between 0 and 1, so a blow past zero health cannot give a negative width; 0.25 leaves
    // 90.5 of the 362 points.
    const float f = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
    if (auto* fill = dynamic_cast<Sprite*>(trough->getChildByTag(kBossBarFillTag)))
        fill->setTextureRect({0, 0, kWidth * f, 30});
}

// The fill and the name are children of the trough and go with it; a later ShowBossBar builds a
// new bar.
void InfoBar::HideBossBar() { removeChildByTag(kBossBarTag, true); }

void InfoBar::showCentrePlate(const std::string& text, const Color3B& color, float lifetime) {
    const Size win = Director::getInstance().getWinSize();
    Node* plate = showMessagePlate(this, text, color, {win.width / 2, win.height / 2}, kZPlate, lifetime);
    // The lanes are told the plate's middle line and how far it reaches below and above it, here
    // 39 points both ways.
    lanes_.show({plate}, win.height / 2, kPlateHalfHeight, kPlateHalfHeight);
}

void InfoBar::updateCountdown() {
    MenuItem* button = rewardButtonOf(this);
    Label* label = countdownOf(button);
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
        // The tick that brings the time to 0 still writes it as text; the button opens on the
        // following tick, through updateCountdown.
        if (Label* label = countdownOf(rewardButtonOf(this))) label->setString(clockText(iCurTime));
    } else {
        updateCountdown();
    }
}

void InfoBar::Enter_reward(Ref*) {
    char text[256];
    std::snprintf(text, sizeof text, "%s%d%s", EncodeUtil::strToUTF8("Reward1").c_str(), rewardGold[iReward],
                  EncodeUtil::strToUTF8("Reward2").c_str());
    // Above the round cards (a card fading at the centre would cover the plate).
    showCentrePlate(text, Color3B::WHITE, 3.0f);
    // The gold is stored before the notification goes out, because UpDataGold reads the new total
    // back from the store.
    store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + rewardGold[iReward]);
    notifications().postNotification(kNoteGoldChanged);
    // The index moves on after the payment, so the message and the gold use the current entry and
    // the new wait comes from the next one.
    iReward += 1;
    iCurTime = rewardTime[iReward];
    if (MenuItem* button = rewardButtonOf(this)) {
        button->setEnabled(false);
        if (Label* label = countdownOf(button)) {
            label->setVisible(true);
            label->setString(clockText(iCurTime));
        }
    }
}

void InfoBar::ShowHit(int count) {
    for (int tag : {kBurstCountTag, kBurstTitleTag}) {
        Node* n = getChildByTag(tag);
        if (!n) continue;
        if (tag == kBurstCountTag)
            if (auto* l = dynamic_cast<LabelAtlas*>(n)) l->setString(intText(count));
        // "1 HIT", "2 HITS": the title's word follows the count.
        if (tag == kBurstTitleTag)
            if (auto* title = dynamic_cast<Sprite*>(n))
                if (SpriteFrame* word =
                        SpriteFrameCache::getInstance().spriteFrameByName(count == 1 ? "lb_comb1.png" : "lb_comb.png"))
                    title->setDisplayFrame(word);
        n->setOpacity(255);
        // A new count within the two seconds of hold and fade starts them over, so the number
        // stays lit while kills keep coming.
        n->stopAllActions();
        n->runAction(Sequence::create({DelayTime::create(1.0f), FadeTo::create(1.0f, 0)}));
    }
    // The tables are paired by index, and the count has to match exactly: 50 pays 25 gold, 51 pays
    // nothing. A caller that skipped a milestone would skip its bonus.
    static const int kCounts[7] = {10, 20, 50, 100, 200, 500, 1000};
    static const int kBonus[7] = {5, 10, 25, 50, 100, 250, 500};
    int bonus = -1;
    for (int i = 0; i < 7; ++i)
        if (kCounts[i] == count) bonus = kBonus[i];
    if (bonus < 0) return;
    store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + bonus);
    UpDataGold(nullptr);

    // Bursts come within a bubble's 3 s of each other: the newer words and banner replace the
    // older ones instead of printing over them.
    removeChildByTag(kBurstBubbleTag, true);
    removeChildByTag(kBurstBannerTag, true);
    Effect* bubble = Effect::createWithSpriteFrameName("speak_class.png");
    bubble->setAnchorPoint({0.5f, 0});
    bubble->setPosition(390, 85);
    addChild(bubble, kZBubble, kBurstBubbleTag);
    char key[32];
    // Past the return above, count is one of the seven milestones, so the key is one of seven,
    // such as HitTalk50.
    std::snprintf(key, sizeof key, "HitTalk%d", count);
    Label* talk = Label::create(EncodeUtil::strToUTF8(key), "MarkerFelt-Thin", 16, {120, 160}, TextAlignment::Left);
    talk->setColor({0, 0, 0});
    talk->setAnchorPoint({0, 1});
    talk->setPosition(5, 55);
    bubble->addChild(talk);
    bubble->playThenRemove({DelayTime::create(3.0f)});

    const Size win = Director::getInstance().getWinSize();
    Effect* banner = Effect::createWithSpriteFrameName("lb_comb.png");
    banner->setScale(2.0f);
    banner->setAnchorPoint({0.5f, 0});
    addChild(banner, kZBanner, kBurstBannerTag);
    // The banner starts centred on the left edge, slides half the screen's width to the middle in
    // 0.5 s and stands there for 2 s.
    banner->setPosition(0, win.height / 2);
    banner->addChild(atlasNumber(count, "lb_zi.png", 32, 40, {1, 0}, {110, 32}));
    char money[256];
    std::snprintf(money, sizeof money, "%s%d%s", EncodeUtil::strToUTF8("Reward1").c_str(), bonus,
                  EncodeUtil::strToUTF8("Reward2").c_str());
    Label* words = Label::create(money, "MarkerFelt-Thin", 16);
    words->setColor({255, 255, 0});
    words->setAnchorPoint({0, 0});
    words->setPosition(30, 70);
    banner->addChild(words);
    banner->playThenRemove({MoveBy::create(0.5f, {win.width / 2, 0}), DelayTime::create(2.0f)});
    // The lower reach is negative because the visible part begins 54 points above the banner's
    // line and ends 180 above it.
    lanes_.show({banner}, win.height / 2, -kBannerFrom, kBannerTo);
}
