// Routes touches: first to targeted delegates (menus), one touch at a time, by priority (lower
// value first; equal priorities in registration order); a delegate that claims a touch with
// swallowing takes it away from everyone after it. Then the standard delegates (layers), by
// priority, each get the set of the touches left. A touch claimed at its beginning goes on to
// the same targeted delegate for its moves and its end.
//
// Delegates added or removed while touches are being dispatched take effect after the dispatch.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace engine {

class Touch;
class TargetedTouchDelegate;
class StandardTouchDelegate;
class KeypadDelegate;
class KeyboardDelegate;

class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* d, int priority);
    void removeDelegate(TargetedTouchDelegate* d);
    void removeDelegate(StandardTouchDelegate* d);
    void removeAllDelegates();
    void setDispatchEnabled(bool on) { enabled_ = on; }

    void dispatch(Phase phase, const std::vector<Touch*>& touches);

    void addKeypadDelegate(KeypadDelegate* d);
    void removeKeypadDelegate(KeypadDelegate* d);
    void dispatchBackKey();
    void dispatchMenuKey();

    // Keyboard delegates are asked newest first (the screen's top layer registers last) until
    // one handles the key; each dispatch says whether one did.
    void addKeyboardDelegate(KeyboardDelegate* d);
    void removeKeyboardDelegate(KeyboardDelegate* d);
    bool dispatchEscapeKey();
    bool dispatchKeyPress(char key);
    bool dispatchWheel(int notches);

    size_t targetedCount() const { return targeted_.size(); }
    size_t standardCount() const { return standard_.size(); }

private:
    struct Targeted {
        TargetedTouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned long order;
        std::vector<const Touch*> claimed;
    };
    struct Standard {
        StandardTouchDelegate* delegate;
        int priority;
        unsigned long order;
    };
    struct Pending {
        bool add;
        TargetedTouchDelegate* targeted;
        StandardTouchDelegate* standard;
        int priority;
        bool swallows;
    };
    void apply(const Pending& p);
    void flushPending();
    template <typename Ask>
    bool dispatchKeyboard(Ask ask);

    std::vector<Targeted> targeted_;
    std::vector<Standard> standard_;
    std::vector<KeypadDelegate*> keypad_;
    std::vector<KeyboardDelegate*> keyboard_;
    std::vector<Pending> pending_;
    unsigned long nextOrder_ = 0;
    bool dispatching_ = false;
    bool enabled_ = true;
};

}  // namespace engine
