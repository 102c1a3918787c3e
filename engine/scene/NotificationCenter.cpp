/*
 * Keeps one list of observers and calls the matching handlers in the order they were added.
 * Removal only flags an entry; compact erases flagged ones once no post is running, because
 * postNotification walks the list by index.
 */
#include "engine/scene/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    // Allocated and not deleted, so destructors running at program exit can still use it.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(const void* target, Handler handler, const std::string& name) {
    for (const auto& o : observers_)
        if (!o.removed && o.target == target && o.name == name) return;
    observers_.push_back({target, name, std::make_shared<Handler>(std::move(handler))});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    if (!posting_) compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (auto& o : observers_)
        if (o.target == target && !o.removed) {
            o.removed = true;
            ++n;
        }
    if (!posting_) compact();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    ++posting_;
    // Only the observers present when the post began; the vector may grow meanwhile.
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        // The function lives on the heap behind this pointer, so an addObserver inside the handler
        // can reallocate the vector without moving the function being run.
        std::shared_ptr<Handler> h = observers_[i].handler;
        (*h)(sender);
    }
    // Handlers may post too; only the outermost post erases, keeping the indexes of the outer
    // loops valid.
    if (--posting_ == 0) compact();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [&](const Observer& o) { return !o.removed && o.name == name; }));
}

void NotificationCenter::clear() {
    for (auto& o : observers_) o.removed = true;
    if (!posting_) compact();
}

void NotificationCenter::compact() {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
                     observers_.end());
}

}  // namespace engine
