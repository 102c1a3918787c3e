#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWithInit(new Sequence(), actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        total += a->getDuration();
        canBeQuiet_ = canBeQuiet_ || a->canBeQuiet();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentRunning_ = false;
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(target);
        currentRunning_ = true;
    }
}

void Sequence::stop() {
    if (currentRunning_) actions_[current_]->stop();
    currentRunning_ = false;
    ActionInterval::stop();
}

double Sequence::quietFor() const { return !done_ && target_ && currentRunning_ ? actions_[current_]->quietFor() : 0; }

void Sequence::catchUp(double seconds) {
    elapsed_ += seconds;
    if (currentRunning_) actions_[current_]->catchUp(seconds);
}

// Steps the current action, then moves on through every action that is done by now.
void Sequence::step(float dt) {
    if (done_ || !target_) return;
    elapsed_ += dt;
    if (!currentRunning_) {
        done_ = true;
        return;
    }
    actions_[current_]->step(dt);
    advance();
}

// A callback inside may stop this sequence (target_ is then gone): stop walking at once.
void Sequence::advance() {
    while (target_ && currentRunning_ && actions_[current_]->isDone()) {
        actions_[current_]->stop();
        currentRunning_ = false;
        if (++current_ >= actions_.size()) {
            done_ = true;
            return;
        }
        actions_[current_]->startWithTarget(target_);
        currentRunning_ = true;
        actions_[current_]->step(0);
    }
}

}  // namespace engine
