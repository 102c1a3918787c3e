/*
 * Creates autoreleased pictures that end themselves: playThenRemove appends the removal to the
 * caller's steps and runs them as one sequence.
 */
#include "ui/Effect.h"

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"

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

void Effect::playThenRemove(std::initializer_list<engine::FiniteTimeAction*> steps) {
    std::vector<engine::FiniteTimeAction*> all(steps);
    // The lambda may hold the bare pointer because the sequence runs on this same effect and is
    // stopped when the effect is removed.
    all.push_back(engine::CallFunc::create([this] { CallBack_Effect(); }));
    runAction(engine::Sequence::create(all));
}
