/*
 * Runs the life of a battle unit, which is either an enemy or a projectile, told apart by iKind.
 * An enemy walks its arrPath cell by cell in FollowPath, and when the path is used up Attack
 * starts a loop whose blows reach the player through hurtPlayer. Wounds and healing change fHP
 * first and then call adminSubBlood or adminAddBlood to show it. adminDisappear ends both kinds:
 * it starts the closing effects, pays out for an enemy, and leaves the removal to a delayed
 * DisappearCallBack. Most timing is done with action sequences, so pausing or stopping a unit's
 * actions also holds or drops the callbacks queued in them.
 */
#include "enemies/Person.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/GameGlobals.h"
#include "app/Notifications.h"
#include "battle/Game.h"
#include "battle/Units.h"
#include "bridge/EncodeUtil.h"
#include "enemies/UnitCodes.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/Label.h"
#include "ui/Effect.h"

using namespace engine;

namespace {

// Gives null for a null name, so callers test one result for both a missing name and a missing
// animation.
Animation* registered(const char* name) { return name ? AnimationCache::getInstance().animationByName(name) : nullptr; }

// Whether the effect held in `slot` is still on the battle layer: an effect leaves it once it
// has played.
bool stillPlaying(const RefPtr<Sprite>& slot) { return slot && slot->getParent(); }

}  // namespace

Person* Person::create() {
    auto* p = new Person();
    p->init();
    // The caller gets no reference of its own: the unit must be added to a parent or retained to
    // live on.
    p->autorelease();
    return p;
}

Person::~Person() = default;

// ---- model, movement and state ------------------------------------------------------------

void Person::randomData() {
    const long r = lrand48() % 100;
    // One roll from 0 to 99 decides the variant. Red takes 0 to 4, or 10 to 24 on stage 2; green
    // takes 5 to 9. The ranges do not overlap, so a unit gets at most one variant.
    const bool red = iStage == 2 ? (r >= 10 && r <= 24) : (r <= 4);
    if (red) {
        setColor({236, 20, 40});
        iColorType = 1;
        // Seconds per cell, so halving makes the unit faster: 1.0 becomes 0.5. The green variant
        // below goes the other way, to 2.0.
        fMoveTime /= 2;
    }
    if (r >= 5 && r <= 9) {
        setColor({20, 236, 40});
        iColorType = 2;
        fMoveTime *= 2;
    }
}

// Must match the colours set in randomData, as the wound flash and the death return the unit to
// this colour.
Color3B Person::variantColor() const {
    switch (iColorType) {
        case 1:
            return {236, 20, 40};
        case 2:
            return {20, 236, 40};
        default:
            return Color3B::WHITE;
    }
}

// Keeps at most one looping animation: starting the strike loop ends the walk loop. A null action
// just stops the current one.
void Person::runLoop(Action* action) {
    if (pLoopAction) stopAction(pLoopAction.get());
    pLoopAction = action ? runAction(action) : nullptr;
}

// Takes one step to the next waypoint and is called again by the step's own sequence when it ends.
// An empty path means the unit has arrived and attacks. Each step is exactly one cell along one
// axis, whatever the distance, so waypoints must be neighbouring cells.
void Person::FollowPath() {
    if (arrPath.empty()) {
        Attack();
        return;
    }
    const Vec2 waypoint = pointFromString(arrPath.front());
    const int r = static_cast<int>(waypoint.x);
    const int c = static_cast<int>(waypoint.y);
    // Ice triples the step time: 0.6 s per cell becomes 1.8 s, or 0.9 s at fSpeedRate 2. Both are
    // read per step, so a change takes effect from the next cell.
    const float k = bIced ? 3.0f : 1.0f;
    const float duration = k * fMoveTime / fSpeedRate;

    Vec2 offset;
    const char* anim = nullptr;
    bool mirrored = false;
    if (r > iRow) {
        offset = {0, kCellSize};
        anim = szMoveU ? szMoveU : szMoveD;  // no type has an upward walk: walk with the down frames
        // The cell is updated when the step starts, so during the move iRow and iCol already name
        // the destination.
        iRow = r;
    } else if (r < iRow) {
        offset = {0, -kCellSize};
        anim = szMoveD;
        iRow = r;
    } else if (c < iCol) {
        offset = {-kCellSize, 0};
        anim = szMoveR;
        // Sideways frames face right; walking left uses the same frames flipped.
        mirrored = true;
        iCol = c;
    } else if (c > iCol) {
        offset = {kCellSize, 0};
        anim = szMoveR;
        iCol = c;
    } else {
        // A waypoint on the current cell: drop it and go on with the next one at once.
        arrPath.erase(arrPath.begin());
        FollowPath();
        return;
    }

    // The boss has no walk frames of its own to loop; each of its steps calls BossAttack instead.
    if (!isBossType(iNpcType)) {
        setFlipX(mirrored);
        if (Animation* a = registered(anim)) runLoop(RepeatForever::create(Animate::create(a)));
    } else {
        BossAttack();
    }
    runAction(Sequence::create({MoveBy::create(duration, offset), CallFunc::create([this] { FollowPath(); })}));
    arrPath.erase(arrPath.begin());
}

void Person::startMove(float delay) {
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this] { MoveCallBack(); })}));
}

void Person::MoveCallBack() { bDone = true; }

void Person::updateHpSprite() {
    // Clamps fHP itself and not just the picture, so hit points never stay negative after this
    // call.
    if (fHP <= 0) fHP = 0;
    if (!pHpBar || fMaxHP <= 0) return;
    // Only the width follows the hit points; the bar keeps its own picture's height.
    const Rect full = pHpBar->getTextureRect();
    // 36 is the width of the full bar: 25 of 100 hit points leaves 9.
    pHpBar->setTextureRect({full.origin.x, full.origin.y, 36 * fHP / fMaxHP, full.size.height});
}

void Person::IceCallBack() { bIced = false; }

void Person::laterflush_stop(float) { resume(); }

void Person::DisappearCallBack() {
    if ((iGunKind == kShotFlame || iGunKind == kShotGreenBeam) && pGame) pGame->deleteSpriteWithBullet();
    // Must stay last: leaving the parent can release the final reference to this object.
    removeFromParentAndCleanup(true);
}

// ---- combat and damage --------------------------------------------------------------------

void Person::Attack() {
    // Read once when the loop is built: an interval of 2 at fSpeedRate 2 waits 1 second between
    // blows. A later change of fSpeedRate does not alter a loop already running.
    const float pause = fAttackInterval / fSpeedRate;
    if (isBossType(iNpcType)) {
        // The boss strikes with its limbs instead of an attack animation.
        runLoop(RepeatForever::create(
            Sequence::create({CallFunc::create([this] { CallBack_BossAttack(); }), DelayTime::create(pause)})));
        return;
    }
    // The column decides the facing: at mintagCol the unit strikes to the right, at maxtagCol to
    // the left with the same frames flipped, and elsewhere with the down frames.
    const char* anim = szAttackD;
    bool mirrored = false;
    if (iCol == mintagCol) {
        anim = szAttackR;
    } else if (iCol == maxtagCol) {
        anim = szAttackR;
        mirrored = true;
    }
    setFlipX(mirrored);
    Animation* a = registered(anim);
    runLoop(RepeatForever::create(
        Sequence::create({a ? Animate::create(a) : nullptr, CallFunc::create([this] { CallBack_Attack(); }),
                          DelayTime::create(pause)})));
    if (iNpcType == 15) showTalk("Talk15", bTalk15);
}

// Applies one blow to the player. Protection stops it before the sound; a dodge stops it after the
// sound but before any reflection. A reflected blow can finish the attacker and still costs the
// player its full damage.
void Person::hurtPlayer(float attack, bool reflect, bool sound) {
    if (pGame && pGame->postShielded()) return;  // a revive's protection holds
    if (sound) AudioEngine::getInstance().playEffect("music/mu_npc_attack.mp3");
    // arrMagic[3] divides the blow and must not be zero: an attack of 10 costs 10 at 100 and 5 at
    // 200.
    const float d = attack * 100.0f / static_cast<float>(arrMagic[3]);
    srand48(static_cast<long>(Clock::now()));
    const long r = lrand48() % 100;
    if (r <= arrMagic[4]) return;  // dodged
    if (reflect) {
        // arrMagic[5] is a percentage of the reduced blow: with d = 5 and a value of 20 the
        // attacker loses 1 point.
        fHP -= arrMagic[5] * d / 100.0f;
        if (fHP < 0) {
            fHP = 0;
            // Only marks the unit as done; adminDisappear is not called from here.
            bDone = true;
        } else if (fHP > 0) {
            adminSubBlood();
        } else {
            bDone = true;
        }
    }
    HP_Player -= d;
    if (HP_Player <= 0) {
        HP_Player = 0;
        NotificationCenter::getInstance().postNotification(kNoteFail);
    }
    NotificationCenter::getInstance().postNotification(kNoteHealthChanged);
}

void Person::showStrike() {
    if (!pGame) return;
    Effect* strike = Effect::create();
    // The effect is a child of the battle layer, so it takes the unit's layer position, raised to
    // half its height.
    strike->setPosition(getPositionX(), getPositionY() + fHeight * 0.5f);
    strike->setRotation(getRotation());
    pGame->addChild(strike, getZOrder() + 1);
    strike->playThenRemove(
        {Animate::create(AnimationCache::getInstance().framePattern("npc15_xiaoguo_00%d.png", 10, 1.0f / 12))});
}

void Person::CallBack_Attack() {
    if (iState == kStateOutOfPlay) return;  // a strike still in flight when the unit left play
    if (iNpcType == 8 || iNpcType == 15) showStrike();
    hurtPlayer(fAttack, true);
}

// Shows a wound after fHP has been lowered: bar, red flash and the reactions of certain types to
// low health.
void Person::adminSubBlood() {
    updateHpSprite();
    if (pHpBar) pHpBar->setVisible(true);
    setColor({255, 0, 0});
    const Color3B back = variantColor();
    // Red until half a second after the last hit, however fast the hits come.
    restartOrRun(kWoundFlashTag, [this, back] {
        return Sequence::create({DelayTime::create(0.5f), TintTo::create(0.1f, back.r, back.g, back.b),
                                 CallFunc::create([this] { WoundCallBack(); })});
    });
    // How many times the remaining hit points fit into the maximum: above 2 means less than half
    // is left, above 4 less than a quarter. Zero hit points give infinity, which passes each test
    // without a division by zero.
    const float r = fHP > 0 ? fMaxHP / fHP : INFINITY;
    if (iNpcType == 12 && !bTalk12 && r > 4) showTalk("Talk12", bTalk12);
    if (iNpcType == 13 && !bTalk13 && r > 2) showTalk("Talk13", bTalk13);
    if (iNpcType == 14) {
        fStopTicks = 1;
        pause();
        if (r > 2) {
            if (!bTalk14) showTalk("Talk14", bTalk14);
            // Below half health each further hit calls this again, which raises the speed once
            // less than a third is left.
            startMagic(4);
        }
    }
}

// Shows the bar for the length of the flash, 0.1 + 0.5 + 0.1 = 0.7 s, after which AddBloodCallBack
// hides it.
void Person::adminAddBlood() {
    updateHpSprite();
    if (pHpBar) pHpBar->setVisible(true);
    restartOrRun(kHealFlashTag, [this] {
        return Sequence::create({TintTo::create(0.1f, 20, 236, 40), DelayTime::create(0.5f),
                                 TintTo::create(0.1f, 255, 255, 255),
                                 CallFunc::create([this] { AddBloodCallBack(); })});
    });
    if (!bTalk11) showTalk("Talk11", bTalk11);
}

void Person::AddBloodCallBack() {
    if (pHpBar) pHpBar->setVisible(false);
}

void Person::adminWound(bool byBeam) {
    if (!pGame) return;
    // A beam hits repeatedly, so it starts new blood only after the last one has left the layer.
    // Other shots get one per hit. beamBlood_ holds a reference, so the effect can still be asked
    // for its parent after its removal.
    if (!byBeam || !stillPlaying(beamBlood_)) {
        Effect* blood = Effect::create();
        blood->setPosition(hitPoint);
        blood->setScale(0.3f);
        pGame->addChild(blood, getZOrder() + 100);
        Animation* a = registered("effect_blood");
        blood->playThenRemove({a ? Animate::create(a) : nullptr});
        if (byBeam) beamBlood_ = blood;
    }

    const char* pattern = nullptr;
    int count = 0, times = 1;
    // Three kinds of shot add a picture series of their own. The flame's three frames at 1/12 s,
    // shown twice, last 0.5 s; other kinds leave pattern null and show blood alone.
    if (iHitGun == kShotBoltBurst) {
        pattern = "18qiangxiaoguo%d.png";
        count = 2;
        times = 2;
    } else if (iHitGun == kShotFlame) {
        pattern = "6qiangxiaoguo%d.png";
        count = 3;
        times = 2;
    } else if (iHitGun == kShotGreenBeam) {
        pattern = "9qiangxiaoguo%d.png";
        count = 4;
        times = 1;
    }
    if (!pattern || (byBeam && stillPlaying(beamExtra_))) return;
    Effect* extra = Effect::create();
    extra->setPosition(hitPoint);
    pGame->addChild(extra, getZOrder() + 101);
    Animation* frames =
        AnimationCache::getInstance().framePattern(pattern, count, 1.0f / 12, static_cast<unsigned>(times));
    extra->playThenRemove({Animate::create(frames)});
    if (byBeam) beamExtra_ = extra;
}

// The slow pace lasts for seconds plus the two 0.1 s tints, as IceCallBack clears bIced at the end
// of the sequence. The step already under way keeps its speed.
void Person::adminIce(float seconds) {
    bIced = true;
    runAction(Sequence::create({TintTo::create(0.1f, 20, 40, 236), DelayTime::create(seconds),
                                TintTo::create(0.1f, 255, 255, 255), CallFunc::create([this] { IceCallBack(); })}));
}

// Box2D sensors still report overlaps but cause no collision response. A unit without a body is
// left as it is.
void Person::setSensor(bool sensor) {
    if (b2Body* b = body())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
}

// Starts the special power numbered by kind; a number not handled below does nothing.
void Person::startMagic(int kind) {
    const float r = fHP > 0 ? fMaxHP / fHP : INFINITY;
    if (kind == 1) {
        iHealState = 1;
        Effect* shield = Effect::create();
        shield->setPosition(fWidth * 0.5f, fHeight * 0.5f);
        addChild(shield);
        if (Animation* a = registered("effect_hui")) shield->runAction(RepeatForever::create(Animate::create(a)));
        shield->playThenRemove({DelayTime::create(10.0f)});
        // MagicCallBack runs after 5 s and MagicCDCallBack after 15 s, while the shield picture
        // stays for 10 s.
        runAction(Sequence::create({DelayTime::create(5.0f), CallFunc::create([this] { MagicCallBack(); }),
                                    DelayTime::create(10.0f), CallFunc::create([this] { MagicCDCallBack(); })}));
    } else if (kind == 3) {
        iPhaseState = 1;
        // The body is a sensor until Magic3CallBack, 0.1 + 5 + 0.1 = 5.2 s later; Magic3CDCallBack
        // follows after another 5 s.
        setSensor(true);
        runAction(Sequence::create({FadeTo::create(0.1f, 50), DelayTime::create(5.0f), FadeTo::create(0.1f, 255),
                                    CallFunc::create([this] { Magic3CallBack(); }), DelayTime::create(5.0f),
                                    CallFunc::create([this] { Magic3CDCallBack(); })}));
    } else if (kind == 4) {
        // The second test overrides the first: 100 of 350 hit points gives r = 3.5 and rate 3,
        // while 140 gives 2.5 and rate 2. Exactly half changes nothing.
        if (r > 2) fSpeedRate = 2;
        if (r > 3) fSpeedRate = 3;
    }
}

void Person::Magic3CallBack() {
    iPhaseState += 1;
    setSensor(false);
}

// Shows a speech bubble for three seconds, once per flag. The flag is the caller's own and is set
// here, so each text needs a separate one.
void Person::showTalk(const char* key, bool& shownFlag) {
    if (shownFlag) return;
    shownFlag = true;
    Effect* bubble = Effect::createWithSpriteFrameName("speak_class.png");
    bubble->setAnchorPoint({1.0f, 0.1f});
    bubble->setPosition(fWidth * 0.5f, fHeight);
    addChild(bubble, 1);
    Label* text = Label::create(EncodeUtil::strToUTF8(key), "HiraKakuProN-W6", 12);
    text->setColor({0, 0, 0});
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(66, 35);
    bubble->addChild(text);
    bubble->playThenRemove({DelayTime::create(3.0f)});
}

// Ends a unit. An enemy plays its death, pays gold and stays on the layer for 2.5 s; a projectile
// starts its follow-up shots and end effect and goes almost at once.
void Person::adminDisappear() {
    if (iKind == kKindEnemy) {
        AudioEngine::getInstance().playEffect("music/mu_npc_dead.mp3");
        if (pHpBar) pHpBar->setVisible(false);
        // A stunned enemy is paused; its death must still play and remove it.
        resume();
        // Has to come before the death actions are started, or it would stop them too. It also
        // ends the walk and strike loops, so pLoopAction is cleared to match.
        stopAllActions();
        pLoopAction = nullptr;
        // Stopping the actions also stopped a hit tint's way back: die in the unit's own colours.
        setColor(variantColor());
        if (isBossType(iNpcType)) {
            dieAsBoss();
        } else {
            Animation* death = registered(szDead);
            runAction(Sequence::create({death ? Animate::create(death) : nullptr}));
        }
        runAction(Sequence::create({DelayTime::create(2.5f), CallFunc::create([this] { DisappearCallBack(); })}));
        // These calls use the unit's data while it is still on the layer; its removal is only
        // queued above.
        if (iNpcType == 12 && pGame) pGame->createSpriteWithBomb(this);
        if (pGame) pGame->NpcDead(this);
        // The division is cut to a whole number before the rate applies: 450 hit points at rate 3
        // pay 4 * 3 = 12.
        const int gold = static_cast<int>(fMaxHP / 100) * iGoldRate;
        adminGoldScore(gold);
        auto& store = SettingsStore::getInstance();
        store.setIntegerForKey(kKeyMyGold, store.getIntegerForKey(kKeyMyGold) + gold);
        NotificationCenter::getInstance().postNotification(kNoteGoldChanged);
        iKill += 1;
        return;
    }
    // A projectile.
    if (iGunKind == kShotGreenBeam) {
        runAction(Spawn::create({FadeTo::create(0.5f, 0), ScaleTo::create(0.5f, 1.0f, 0.1f)}));
        runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { DisappearCallBack(); })}));
    } else {
        runAction(Sequence::create({DelayTime::create(1.0f / 60), CallFunc::create([this] { DisappearCallBack(); })}));
    }
    // A bomb hurts the player only if it ends in rows 0 to 2 and columns 11 to 18. Reflection is
    // off, since it would be taken from the projectile's own fHP.
    if (iGunKind == kShotEnemyBomb) {
        const int row = static_cast<int>(getPositionY() / kCellSize),
                  col = static_cast<int>(getPositionX() / kCellSize);
        if (row >= 0 && row <= 2 && col >= 11 && col <= 18) hurtPlayer(fAttack, false);
    }
    if (iGunKind == kShotRocket && pGame) pGame->createSpriteWithBullet17(this);
    if (iGunKind == kShotBlueBolt && pGame) pGame->createSpriteWithBullet18(this);
    if (szDead && pGame) {
        // A child of the layer and not of the projectile, so it can play on after the projectile
        // is removed.
        Effect* end = Effect::create();
        end->setPosition(getPosition());
        end->setRotation(getRotation());
        end->setAnchorPoint(iGunKind == kShotBlast ? Vec2(0.5f, 0.3f) : Vec2(0.5f, 0.5f));
        pGame->addChild(end, getZOrder());
        Animation* a = registered(szDead);
        end->playThenRemove({a ? Animate::create(a) : nullptr});
    }
}

// Shows the payment at the unit's place: the amount and a word picture rise 64 and fade in one
// second, while a coin spins for 1.5 s. They belong to the layer, so the unit's removal does not
// cut them short.
void Person::adminGoldScore(int gold) {
    if (!pGame) return;
    char text[32];
    std::snprintf(text, sizeof text, "+%d", gold);
    Label* label = Label::create(text, "MarkerFelt-Thin", 32);
    label->setColor({255, 255, 50});
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(getPosition());
    pGame->addChild(label, Game::kFloatingTextZ);
    // A Label has no playThenRemove here, so the sequence ends by removing it. The layer keeps it
    // alive until then, which is why the plain pointer is enough.
    label->runAction(Sequence::create({Spawn::create({FadeTo::create(1.0f, 0), MoveBy::create(1.0f, {0, 64})}),
                                       CallFunc::create([label] { label->removeFromParentAndCleanup(true); })}));

    Effect* word = Effect::createWithSpriteFrameName("zi_gold.png");
    word->setAnchorPoint({1.0f, 0.5f});
    word->setPosition(getPosition());
    pGame->addChild(word, Game::kFloatingTextZ);
    word->playThenRemove({Spawn::create({FadeTo::create(1.0f, 0), MoveBy::create(1.0f, {0, 64})})});

    Effect* coin = Effect::create();
    coin->setPosition(getPosition());
    coin->setScale(0.5f);
    pGame->addChild(coin, getZOrder());
    // The loop has no end of its own: 20 frames at 1/24 s take about 0.83 s, and the timed removal
    // below cuts it off during the second turn.
    coin->runAction(RepeatForever::create(
        Animate::create(AnimationCache::getInstance().framePattern("item_2_00%d.png", 20, 1.0f / 24))));
    coin->playThenRemove({DelayTime::create(1.5f)});
}
