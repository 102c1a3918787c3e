// The first battle's tutorial: every touch while a step holds the battle shows the next of its
// four pictures, then a hand taps toward the fireball's button until the player drags a fireball
// from it (the drag itself is the firing's, in weapons/GameFiring.cpp). The step reached is saved,
// so the tutorial runs once; the battle stands still (bGameEnd) while a step shows.
#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "battle/Game.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"

using namespace engine;

void Game::showTeachPicture(const char* frame, const Vec2& at) {
    removeChildByTag(kTeachTag, true);
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    picture->setPosition(at);
    picture->setOpacity(0);
    addChild(picture, kTeachZ, kTeachTag);
    picture->runAction(FadeIn::create(0.5f));
}

void Game::ShowTeach() {
    const int step = store().getIntegerForKey(kKeyGameTeach);
    const float h = Director::getInstance().getWinSize().height;
    switch (step) {
        case 0:
            store().setIntegerForKey(kKeyGameTeach, 1);
            bGameEnd = true;
            showTeachPicture("teach_11.png", {150, h - 140});
            break;
        case 1:
            store().setIntegerForKey(kKeyGameTeach, 2);
            bGameEnd = true;
            showTeachPicture("teach_12.png", {480, 480});
            break;
        case 2:
            store().setIntegerForKey(kKeyGameTeach, 3);
            bGameEnd = true;
            showTeachPicture("teach_14.png", {373, 145});
            break;
        case 3:
            store().setIntegerForKey(kKeyGameTeach, 4);
            bGameEnd = true;
            showTeachPicture("teach_13.png", {140, 177});
            break;
        case 4:
            store().setIntegerForKey(kKeyGameTeach, 5);
            bGameEnd = true;
            teachCallback1();
            break;
        default:
            break;
    }
}

void Game::teachCallback1() {
    bTeachFireball = true;
    removeChildByTag(kTeachTag, true);
    Sprite* hand = Sprite::create("shouzhi.png");
    hand->setPosition(60, 137);
    addChild(hand, kTeachZ, kTeachTag);
    // The hand stays in sight, tapping toward the skill button, until the player touches it.
    hand->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(0.35f, {0, -14}), MoveBy::create(0.35f, {0, 14})})));
}

void Game::teachCallback2() {
    bTeachFireball = false;
    bGameEnd = false;
}
