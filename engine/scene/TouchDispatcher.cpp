/*
 * Passes touches, back and menu keys, keyboard keys and wheel steps to registered delegates, and
 * keeps the delegate lists steady while handlers change them. The shared dispatching_ flag decides
 * how a change is made: outside a dispatch it is applied at once, while inside one touch
 * registrations queue in pending_ and removed entries are nulled in place. Loops skip the nulls,
 * and the lists are compacted later. Touches pass through the targeted list first, and what is
 * left goes to the standard list.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

// Adding a delegate that is already registered replaces its entry, so it takes the new priority
// and swallowing flag and loses the touches it had claimed.
void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows) {
    Pending p{true, d, nullptr, priority, swallows};
    if (dispatching_)
        pending_.push_back(p);
    else
        apply(p);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority) {
    Pending p{true, nullptr, d, priority, false};
    if (dispatching_)
        pending_.push_back(p);
    else
        apply(p);
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* d) {
    Pending p{false, d, nullptr, 0, false};
    if (dispatching_) {
        // A removed delegate gets no more touches, even in this dispatch.
        for (auto& t : targeted_)
            if (t.delegate == d) t.delegate = nullptr;
        // The removal is queued although the entry is already nulled: applying it erases the entry
        // and also cancels an add of the same delegate queued earlier in this dispatch.
        pending_.push_back(p);
    } else {
        apply(p);
    }
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* d) {
    Pending p{false, nullptr, d, 0, false};
    if (dispatching_) {
        for (auto& s : standard_)
            if (s.delegate == d) s.delegate = nullptr;
        pending_.push_back(p);
    } else {
        apply(p);
    }
}

void TouchDispatcher::removeAllDelegates() {
    targeted_.clear();
    standard_.clear();
    keypad_.clear();
    keyboard_.clear();
    pending_.clear();
}

// Both adding and removing first erase the delegate's old entry, together with entries nulled
// during a dispatch, so a delegate is never listed twice.
void TouchDispatcher::apply(const Pending& p) {
    if (p.targeted) {
        targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(),
                                       [&](const Targeted& t) { return t.delegate == p.targeted || !t.delegate; }),
                        targeted_.end());
        if (p.add) {
            targeted_.push_back({p.targeted, p.priority, p.swallows, nextOrder_++, {}});
            // The sort compares priority alone; ties keep registration order because the new entry
            // is appended and the sort is stable. With priorities 0 and 0 listed, adding -1 gives
            // -1, 0, 0, and adding another 0 puts it last.
            std::stable_sort(targeted_.begin(), targeted_.end(),
                             [](const Targeted& a, const Targeted& b) { return a.priority < b.priority; });
        }
    }
    if (p.standard) {
        standard_.erase(std::remove_if(standard_.begin(), standard_.end(),
                                       [&](const Standard& s) { return s.delegate == p.standard || !s.delegate; }),
                        standard_.end());
        if (p.add) {
            standard_.push_back({p.standard, p.priority, nextOrder_++});
            std::stable_sort(standard_.begin(), standard_.end(),
                             [](const Standard& a, const Standard& b) { return a.priority < b.priority; });
        }
    }
}

// Requests are applied in the order they were made, so a remove followed by an add leaves the
// delegate registered, and an add followed by a remove leaves it out.
void TouchDispatcher::flushPending() {
    std::vector<Pending> todo;
    todo.swap(pending_);
    for (const auto& p : todo) apply(p);
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    if (!enabled_ || touches.empty()) return;
    dispatching_ = true;
    // Keep the touches alive while handlers run, whatever they release.
    std::vector<RefPtr<Touch>> hold(touches.begin(), touches.end());
    // Working copy that shrinks as touches are swallowed; the caller's list stays as it was.
    std::vector<Touch*> left = touches;

    for (size_t i = 0; i < targeted_.size(); ++i) {
        for (auto it = left.begin(); it != left.end();) {
            Targeted& h = targeted_[i];
            // The handler may have removed its own delegate during the previous touch, so the
            // entry is checked again before each one.
            if (!h.delegate) break;
            Touch* touch = *it;
            bool claimed = false;
            // Claims are matched by pointer, so a touch must be the same Touch object from its
            // beginning to its end.
            auto mine = std::find(h.claimed.begin(), h.claimed.end(), touch);
            if (phase == Phase::Began) {
                if (h.delegate->onTouchBegan(touch)) {
                    claimed = true;
                    // A delegate that removed itself inside onTouchBegan gets no claim recorded,
                    // yet its true result still counts for swallowing below.
                    if (h.delegate) targeted_[i].claimed.push_back(touch);
                }
            } else if (mine != h.claimed.end()) {
                claimed = true;
                if (phase == Phase::Moved) {
                    h.delegate->onTouchMoved(touch);
                } else {
                    // The claim is dropped before the handler runs, since the touch is over for
                    // this delegate either way.
                    targeted_[i].claimed.erase(mine);
                    if (phase == Phase::Ended)
                        h.delegate->onTouchEnded(touch);
                    else
                        h.delegate->onTouchCancelled(touch);
                }
            }
            // With touches A and B, a swallowing delegate that claims A leaves B for the rest. A
            // claim without swallowing leaves both.
            if (claimed && targeted_[i].swallows)
                it = left.erase(it);
            else
                ++it;
        }
        // Once everything is swallowed, standard delegates are not called at all, rather than
        // being given an empty set.
        if (left.empty()) break;
    }

    if (!left.empty()) {
        for (size_t i = 0; i < standard_.size(); ++i) {
            StandardTouchDelegate* d = standard_[i].delegate;
            if (!d) continue;
            switch (phase) {
                case Phase::Began:
                    d->onTouchesBegan(left);
                    break;
                case Phase::Moved:
                    d->onTouchesMoved(left);
                    break;
                case Phase::Ended:
                    d->onTouchesEnded(left);
                    break;
                case Phase::Cancelled:
                    d->onTouchesCancelled(left);
                    break;
            }
        }
    }
    dispatching_ = false;
    flushPending();
}

void TouchDispatcher::addKeypadDelegate(KeypadDelegate* d) {
    if (std::find(keypad_.begin(), keypad_.end(), d) == keypad_.end()) keypad_.push_back(d);
}

void TouchDispatcher::removeKeypadDelegate(KeypadDelegate* d) {
    // Nulling instead of erasing keeps the indexes valid for a loop that may be running; that loop
    // compacts the list when it ends.
    std::replace(keypad_.begin(), keypad_.end(), d, static_cast<KeypadDelegate*>(nullptr));
    if (!dispatching_) keypad_.erase(std::remove(keypad_.begin(), keypad_.end(), nullptr), keypad_.end());
}

void TouchDispatcher::dispatchBackKey() {
    dispatching_ = true;
    // The size is read again on each pass, so a keypad delegate added by a handler is still called
    // for this same key press.
    for (size_t i = 0; i < keypad_.size(); ++i)
        if (keypad_[i]) keypad_[i]->keyBackClicked();
    dispatching_ = false;
    keypad_.erase(std::remove(keypad_.begin(), keypad_.end(), nullptr), keypad_.end());
    flushPending();
}

void TouchDispatcher::dispatchMenuKey() {
    dispatching_ = true;
    for (size_t i = 0; i < keypad_.size(); ++i)
        if (keypad_[i]) keypad_[i]->keyMenuClicked();
    dispatching_ = false;
    keypad_.erase(std::remove(keypad_.begin(), keypad_.end(), nullptr), keypad_.end());
    flushPending();
}

void TouchDispatcher::addKeyboardDelegate(KeyboardDelegate* d) {
    // Adding a delegate again keeps its old place, so it does not become the newest; it must be
    // removed first for that.
    if (std::find(keyboard_.begin(), keyboard_.end(), d) == keyboard_.end()) keyboard_.push_back(d);
}

void TouchDispatcher::removeKeyboardDelegate(KeyboardDelegate* d) {
    std::replace(keyboard_.begin(), keyboard_.end(), d, static_cast<KeyboardDelegate*>(nullptr));
    if (!dispatching_) keyboard_.erase(std::remove(keyboard_.begin(), keyboard_.end(), nullptr), keyboard_.end());
}

template <typename Ask>
bool TouchDispatcher::dispatchKeyboard(Ask ask) {
    // A key may arrive while another dispatch is running. The flag is then restored to true, and
    // compacting and flushing are left to a later outermost dispatch, so the outer loop's lists do
    // not shift.
    const bool outer = dispatching_;
    dispatching_ = true;
    bool handled = false;
    // A delegate added while asking waits for the next key: only the ones there now are asked.
    for (size_t i = keyboard_.size(); i-- > 0 && !handled;)
        if (keyboard_[i]) handled = ask(*keyboard_[i]);
    dispatching_ = outer;
    if (!outer) {
        keyboard_.erase(std::remove(keyboard_.begin(), keyboard_.end(), nullptr), keyboard_.end());
        flushPending();
    }
    return handled;
}

bool TouchDispatcher::dispatchEscapeKey() {
    return dispatchKeyboard([](KeyboardDelegate& d) { return d.keyEscapeClicked(); });
}

bool TouchDispatcher::dispatchKeyPress(char key) {
    return dispatchKeyboard([key](KeyboardDelegate& d) { return d.keyPressed(key); });
}

bool TouchDispatcher::dispatchWheel(int notches) {
    return dispatchKeyboard([notches](KeyboardDelegate& d) { return d.wheelMoved(notches); });
}

}  // namespace engine
