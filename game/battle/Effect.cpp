/*
 * Makes the battle's effect sprites, handed out autoreleased, so the caller must add one to a
 * parent to keep it; CallBack_Effect takes it off again.
 */
#include "battle/Effect.h"

Effect* Effect::create() {
    auto* e = new Effect();
    e->init();
    e->autorelease();
    return e;
}

Effect* Effect::create(const std::string& imageFile) {
    auto* e = new Effect();
    e->initWithFile(imageFile);
    e->autorelease();
    return e;
}

Effect* Effect::createWithSpriteFrameName(const std::string& frameName) {
    auto* e = new Effect();
    e->initWithSpriteFrameName(frameName);
    e->autorelease();
    return e;
}

void Effect::CallBack_Effect() { removeFromParentAndCleanup(true); }
