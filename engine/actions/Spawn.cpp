#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createWithInit(new Spawn(), actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        parts_.push_back({a, false});
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& p : parts_) {
        p.action->startWithTarget(target);
        p.running = true;
    }
}

void Spawn::stop() {
    for (auto& p : parts_)
        if (p.running) {
            p.running = false;
            p.action->stop();
        }
    ActionInterval::stop();
}

// Steps every part still running and stops the ones that finish; a callback inside may stop
// this spawn (target_ is then gone), which ends the walk.
void Spawn::step(float dt) {
    if (done_ || !target_) return;
    elapsed_ += dt;
    bool allDone = true;
    for (auto& p : parts_) {
        if (!p.running) continue;
        p.action->step(dt);
        if (!target_) return;
        if (p.action->isDone()) {
            p.running = false;
            p.action->stop();
        } else {
            allDone = false;
        }
    }
    done_ = allDone;
}

}  // namespace engine
