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

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return nullptr;
    for (Timer* t : found->second)
        if (t->key == key) return t;
    return nullptr;
}

void Scheduler::retire(Timer* t) {
    if (t->removed) return;
    t->removed = true;
    ++removedCount_;
    auto found = byTarget_.find(t->target);
    if (found == byTarget_.end()) return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
    if (list.empty()) byTarget_.erase(found);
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
    byTarget_[target].push_back(t);
    if (paused) pausedTargets_.insert(target);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) {
        retire(t);
        if (!updating_ && removedCount_ * 2 > timers_.size()) compact();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto found = byTarget_.find(target);
    if (found != byTarget_.end()) {
        for (Timer* t : found->second) {
            t->removed = true;
            ++removedCount_;
        }
        byTarget_.erase(found);
    }
    pausedTargets_.erase(target);
    // Deleting the finished timers waits until they are most of the list, so a scene going
    // node by node stays linear.
    if (!updating_ && removedCount_ * 2 > timers_.size()) compact();
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) t->removed = true;
    byTarget_.clear();
    pausedTargets_.clear();
    removedCount_ = timers_.size();
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const { return find(target, key) != nullptr; }

void Scheduler::pauseTarget(const void* target) { pausedTargets_.insert(target); }
void Scheduler::resumeTarget(const void* target) { pausedTargets_.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return pausedTargets_.count(target) != 0; }

size_t Scheduler::timerCount() const { return timers_.size() - removedCount_; }

void Scheduler::compact() {
    auto dead = std::stable_partition(timers_.begin(), timers_.end(), [](const Timer* t) { return !t->removed; });
    for (auto it = dead; it != timers_.end(); ++it) delete *it;
    timers_.erase(dead, timers_.end());
    removedCount_ = 0;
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
        if (last) retire(t);
        // Copy: the callback may reschedule or unschedule its own key.
        Callback fn = t->fn;
        fn(static_cast<float>(passed));
    }
    updating_ = false;
    compact();
}

}  // namespace engine
