#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"

namespace engine {

namespace {
// Far below one frame (1/60 s) and far above float rounding of summed frame steps.
constexpr double kTolerance = 1e-4;
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (Timer* t : timers_) delete t;
}

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) {
    for (Timer* t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    for (const Timer* t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(Callback fn, const void* target, const std::string& key, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (Timer* t = find(target, key)) {
        t->fn = std::move(fn);
        t->interval = std::max(0.0f, interval);
        t->repeat = repeat;
        t->delay = std::max(0.0f, delay);
        return;
    }
    auto* t = new Timer{target, key, std::move(fn), std::max(0.0f, interval), repeat, std::max(0.0f, delay)};
    t->delayDone = t->delay <= 0;
    timers_.push_back(t);
    if (paused) pausedTargets_.insert(target);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) {
        t->removed = true;
        if (!updating_) compact();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer* t : timers_)
        if (t->target == target) t->removed = true;
    pausedTargets_.erase(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) t->removed = true;
    pausedTargets_.clear();
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const { return find(target, key) != nullptr; }

void Scheduler::pauseTarget(const void* target) { pausedTargets_.insert(target); }
void Scheduler::resumeTarget(const void* target) { pausedTargets_.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return pausedTargets_.count(target) != 0; }

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer* t) { return !t->removed; }));
}

void Scheduler::compact() {
    auto dead = std::stable_partition(timers_.begin(), timers_.end(), [](const Timer* t) { return !t->removed; });
    for (auto it = dead; it != timers_.end(); ++it) delete *it;
    timers_.erase(dead, timers_.end());
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * timeScale_;
    updating_ = true;
    if (actionManager_) actionManager_->update(static_cast<float>(dt));

    // Timers added by callbacks of this update start counting in the next one.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i];
        if (t->removed || pausedTargets_.count(t->target)) continue;
        t->elapsed += dt;
        double due = t->delayDone ? t->interval : t->delay;
        if (t->elapsed + kTolerance < due) continue;
        double passed = t->elapsed;
        // The remainder carries into the next interval, but never a whole interval or more: a
        // timer fires at most once per update, and one shorter than a frame (or 0) every update.
        t->elapsed = t->elapsed - due;
        if (t->elapsed < 0 || t->elapsed + kTolerance >= t->interval) t->elapsed = 0;
        t->delayDone = true;
        ++t->timesFired;
        bool last = t->repeat != REPEAT_FOREVER && t->timesFired > t->repeat;
        if (last) t->removed = true;
        // Copy: the callback may reschedule or unschedule its own key.
        Callback fn = t->fn;
        fn(static_cast<float>(passed));
    }
    updating_ = false;
    compact();
}

}  // namespace engine
