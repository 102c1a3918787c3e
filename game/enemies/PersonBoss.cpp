// The boss's own moves: the summoning rune at every step and the strikes of its hands and tail.
#include <cstdio>
#include <cstdlib>

#include "battle/Game.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Clock.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/Effect.h"

using namespace engine;

namespace {

// Returns a piece to a single still frame after its strike or summon animation; a node that is not
// a sprite is left as it is.
void showFrame(Node* node, const char* frame) {
    if (auto* s = dynamic_cast<Sprite*>(node))
        s->setDisplayFrame(SpriteFrameCache::getInstance().spriteFrameByName(frame));
}

}  // namespace

void Person::BossAttack() {
    iBossMoves += 1;
    // The step is counted before the test, so the summon falls on steps 3, 6, 9 and so on, while
    // the rune below plays on the steps between as well.
    if (iBossMoves % 3 == 0 && pGame) pGame->BossAttack(this);
    if (Node* rune = getChildByTag(kRuneTag))
        rune->runAction(Sequence::create(
            {Animate::create(AnimationCache::getInstance().framePattern("boss_zhaohuan%d.png", 4, 1.0f / 12)),
             CallFuncN::create([this](Node* n) { CallBack_fuwenAttack(n); })}));
}

void Person::CallBack_fuwenAttack(Node* rune) { showFrame(rune, "boss_zhaohuan1.png"); }

void Person::CallBack_BossAttack() {
    srand48(static_cast<long>(Clock::now()));
    // 0 strikes with the left hand, 1 with the right and 2 with the tail. The damage is dealt in
    // the callback that ends the piece's animation, so a boss without that piece strikes nothing.
    const long v = lrand48() % 3;
    if (v == 0) {
        if (Node* hand = getChildByTag(kLeftHandTag))
            hand->runAction(Sequence::create(
                {Animate::create(AnimationCache::getInstance().framePattern("boss_zuoshou%d.png", 4, 1.0f / 12)),
                 CallFuncN::create([this](Node* n) { CallBack_zuoshouAttack(n); })}));
    } else if (v == 1) {
        if (Node* hand = getChildByTag(kRightHandTag))
            hand->runAction(Sequence::create(
                {Animate::create(AnimationCache::getInstance().framePattern("boss_youshou%d.png", 4, 1.0f / 12)),
                 CallFuncN::create([this](Node* n) { CallBack_youshouAttack(n); })}));
    } else {
        if (Node* tail = getChildByTag(kTailTag))
            tail->runAction(Sequence::create(
                {Animate::create(AnimationCache::getInstance().framePattern("boss_weiba%d.png", 6, 1.0f / 12)),
                 CallFuncN::create([this](Node* n) { CallBack_weibaAttack(n); })}));
    }
}

void Person::CallBack_zuoshouAttack(Node* hand) {
    // The resting frame comes back before the state check, so the piece of a boss already out of
    // play does not stay on its last strike frame.
    showFrame(hand, "boss_zuoshou1.png");
    // The hands and the tail animate on their own nodes: a dead boss's strike lands nowhere.
    if (iState == kStateOutOfPlay) return;
    // The hit can be reflected and makes no sound of its own.
    hurtPlayer(fAttack, true, false);
}

void Person::CallBack_youshouAttack(Node* hand) {
    showFrame(hand, "boss_youshou1.png");
    if (iState == kStateOutOfPlay) return;
    hurtPlayer(fAttack, true, false);
}

void Person::CallBack_weibaAttack(Node* tail) {
    showFrame(tail, "boss_weiba1.png");
    if (iState == kStateOutOfPlay) return;
    showStrike();
    // The tail hits for twice a hand's attack: with fAttack at 50 it passes 100 on to hurtPlayer.
    hurtPlayer(2 * fAttack, true, false);
}

// Stopping the pieces' actions also drops any strike callback still waiting in their sequences.
void Person::dieAsBoss() {
    // Every piece stops where it is, then the whole boss reddens and fades under large clouds.
    for (Node* child : getChildren()) child->stopAllActions();
    // The tint and the fade run on the boss alone; cascading carries both down to its hands, tail
    // and rune.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    runAction(Sequence::create({TintTo::create(0.3f, 255, 80, 60), FadeTo::create(1.9f, 0)}));
    if (!pGame) return;
    // Offsets as fractions of the unit's box: x is measured from its left edge, y upwards from its
    // position. In a box 200 wide and 300 high, {0.2, 0.25} puts a cloud 60 points left of the
    // boss and 75 above it.
    static const Vec2 kClouds[5] = {{0.5f, 0.45f}, {0.2f, 0.25f}, {0.8f, 0.25f}, {0.3f, 0.75f}, {0.7f, 0.75f}};
    Animation* cloud = AnimationCache::getInstance().animationByName(szDead);
    for (size_t i = 0; i < 5; ++i) {
        Effect* puff = Effect::create();
        puff->setPosition(getPositionX() + (kClouds[i].x - 0.5f) * fWidth, getPositionY() + kClouds[i].y * fHeight);
        puff->setScale(2.0f);
        // The clouds go on the battle layer, not on the boss, so its fade does not take them
        // along.
        pGame->addChild(puff, getZOrder() + 1);
        // The clouds start 0.3 s apart, the last at 1.2 s, while the fade ends at 2.2 s.
        puff->playThenRemove(
            {DelayTime::create(0.3f * static_cast<float>(i)), cloud ? Animate::create(cloud) : nullptr});
    }
}
