// Named notifications without payload. Observers are (target, name) pairs with a handler;
// the handler receives the sender given to post (often null).
//
// Changing observers while a notification is being posted is safe: an observer removed during
// the post is not called any more in it; one added during the post is first called by the next.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* sender)>;
    static NotificationCenter& getInstance();

    // A target observes a name once: adding the same pair again is ignored.
    void addObserver(const void* target, Handler handler, const std::string& name);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observation of `target`; returns how many there were.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* sender = nullptr);
    size_t observerCount(const std::string& name) const;
    void clear();

private:
    struct Observer {
        const void* target;
        std::string name;
        std::shared_ptr<Handler> handler;
        bool removed = false;
    };
    void compact();
    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace engine
