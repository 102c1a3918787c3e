// The three bomb slots of the bottom bar: their ready / cool-down cycle, the charges of their
// items, and the skills behind them (the screen bomb, the fireballs and the ice).
#include <cstdio>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "battle/Game.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/LabelAtlas.h"
#include "ui/Builders.h"
#include "ui/Effect.h"

using namespace engine;

// Slots and items are numbered differently: slot 1 spends item 2, slot 2 item 1, slot 3 item 3.
// The slot starts out not ready, then stays hidden, cools down or becomes ready at once, depending
// on the unlock flag and the stored count.
void Game::setUpSlot(int slot) {
    Sprite* icon = slot == 1 ? pBomb1Icon : slot == 2 ? pBomb2Icon : pBomb3Icon;
    Sprite* cover = slot == 1 ? pBomb1Cover : slot == 2 ? pBomb2Cover : pBomb3Cover;
    bool& ready = slot == 1 ? bBomb1Ready : slot == 2 ? bBomb2Ready : bBomb3Ready;
    const int item = slot == 1 ? 2 : slot == 2 ? 1 : 3;
    ready = false;
    icon->setOpacity(0);
    // Ends the endless ready animation and any fade still running, whose callback would otherwise
    // mark the slot ready too early.
    icon->stopAllActions();
    if (!store().getBoolForKey(formatKey(kKeyItemUnlock, item))) {
        cover->setVisible(false);  // a locked slot shows nothing, not a cool-down that never ends
        return;
    }
    // With no charge left, the icon fades in over 30 seconds and the end of that fade calls
    // slotReady; the fade itself is the timer.
    if (store().getIntegerForKey(formatKey(kKeyItemCount, item)) < 1) {
        icon->runAction(
            Sequence::create({FadeTo::create(30.0f, 255), CallFunc::create([this, slot] { slotReady(slot); })}));
        cover->setVisible(true);
    } else {
        icon->setOpacity(255);
        slotReady(slot);
    }
}

void Game::slotReady(int slot) {
    Sprite* icon = slot == 1 ? pBomb1Icon : slot == 2 ? pBomb2Icon : pBomb3Icon;
    Sprite* cover = slot == 1 ? pBomb1Cover : slot == 2 ? pBomb2Cover : pBomb3Cover;
    (slot == 1 ? bBomb1Ready : slot == 2 ? bBomb2Ready : bBomb3Ready) = true;
    cover->setVisible(false);
    char pattern[32];
    // The doubled percent sign survives this call as the frame placeholder: slot 2 gives
    // "logo_bomb2_00%d.png".
    std::snprintf(pattern, sizeof pattern, "logo_bomb%d_00%%d.png", slot);
    icon->runAction(RepeatForever::create(Animate::create(Animation::createWithFramePattern(pattern, 10, 1.0f / 24))));
}

// With one charge left, the label is set to 0 and hidden, and 0 is stored; a setUpSlot after that
// takes the 30-second cool-down.
void Game::spendCharge(int item, LabelAtlas* label) {
    const std::string key = formatKey(kKeyItemCount, item);
    const int c = store().getIntegerForKey(key);
    if (c <= 0) return;  // ready after its cool-down: this use is free
    if (label) {
        label->setString(intText(c - 1));
        if (c - 1 == 0) label->setVisible(false);
    }
    store().setIntegerForKey(key, c - 1);
    store().flush();
}

// Turns and hops run side by side, each step 1/30 s. Angles are absolute, so a list must end in 0
// to leave the scene upright; hops are relative, so they must add up to 0.
void Game::shake(std::initializer_list<float> angles, std::initializer_list<float> moves) {
    const float t = 1.0f / 30;
    std::vector<FiniteTimeAction*> turns, hops;
    for (float a : angles) turns.push_back(RotateTo::create(t, a));
    for (float m : moves) hops.push_back(MoveBy::create(t, {0, m}));
    runAction(Sequence::create(turns));
    runAction(Sequence::create(hops));
}

void Game::createSpriteWithMagic1() {
    const Size win = Director::getInstance().getWinSize();
    Sprite* bomb = Sprite::createWithSpriteFrameName("zhandan.png");
    bomb->setAnchorPoint({0.5f, 0.1f});
    bomb->setPosition(win.width / 2, win.height / 2);
    bomb->setScale(10);
    addChild(bomb, kBarZ);
    bomb->runAction(
        Sequence::create({ScaleTo::create(0.5f, 0.5f), CallFuncN::create([this](Node* n) { Enter_bomb(n); })}));
}

// Runs as the bomb's shrinking ends, so the shake, the ring and the bullet all start at the
// impact, half a second after the throw.
void Game::Enter_bomb(Node* bomb) {
    bomb->removeFromParentAndCleanup(true);
    // The hops start from wherever the scene stands, so it is put back at the origin first.
    setPosition(0, 0);
    shake({2, -2, 2, -2, 2, -2, 2, -2, 0}, {15, -15, 13, -13, 11, -11, 9, -9, 7, -7});
    const Size win = Director::getInstance().getWinSize();
    Effect* ring = Effect::createWithSpriteFrameName("quan.png");
    ring->setAnchorPoint({0.5f, 0.5f});
    ring->setPosition(win.width / 2, win.height / 2);
    addChild(ring, kRingZ);
    ring->playThenRemove({ScaleTo::create(2.0f, 10)});
    createSpriteWithBullet80();
}

// Drops one fireball per call and is called again by Enter_bomb2Back, about 1.5 seconds later.
// Counting from 0 with arrMagic[0] at 30, three fireballs fall and the fourth call removes the
// marker, which ends the chain.
void Game::createSpriteWithMagic2() {
    iFireballs += 1;
    if (arrMagic[0] / 10 < iFireballs) {
        if (pMagicMarker) pMagicMarker->removeFromParentAndCleanup(true);
        pMagicMarker = nullptr;
        return;
    }
    if (!pMagicMarker) return;
    Sprite* fireball = Sprite::createWithSpriteFrameName("huoqiu_001.png");
    fireball->setAnchorPoint({0.25f, 0});
    fireball->setPosition(pMagicMarker->getPosition());
    fireball->setScale(10);
    addChild(fireball, pMagicMarker->getZOrder() + 1);
    fireball->runAction(
        RepeatForever::create(Animate::create(Animation::createWithFramePattern("huoqiu_00%d.png", 3, 1.0f / 12))));
    fireball->runAction(
        Sequence::create({ScaleTo::create(0.5f, 0.5f), CallFuncN::create([this](Node* n) { Enter_bomb2(n); }),
                          DelayTime::create(1.0f), CallFuncN::create([this](Node* n) { Enter_bomb2Back(n); })}));
}

void Game::Enter_bomb2(Node* fireball) {
    // Only hidden: removing the node here would stop its sequence, and with it the later
    // Enter_bomb2Back that brings the next fireball.
    fireball->setVisible(false);
    setPosition(0, 0);
    shake({2, -2, 0}, {13, -13, 11, -11, 9, -9, 7, -7});
    createSpriteWithBullet90();
}

void Game::Enter_bomb2Back(Node* fireball) {
    fireball->removeFromParentAndCleanup(true);
    createSpriteWithMagic2();
}

void Game::createSpriteWithMagic3() {
    Effect* ice = Effect::create();
    ice->setAnchorPoint({0.5f, 0.5f});
    ice->setPosition(480, 320);
    addChild(ice, kBarZ);
    if (Animation* a = AnimationCache::getInstance().animationByName("effect_ice")) {
        // The cached animation is shared, so its frame delay is set on each use, before the
        // Animate is built from it.
        a->setDelayPerUnit(static_cast<float>(arrMagic[2]));
        ice->playThenRemove({Animate::create(a)});
    }
    createSpriteWithBullet100();
}
