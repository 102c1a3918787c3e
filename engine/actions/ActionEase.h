// The base of the easing actions: runs an inner interval action over the same duration and
// drives it by update(eased t). Eases suit the tweening actions (move, scale, rotate, fade,
// tint, jump, animate), which act on update(t) alone.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase() = default;
    // Maps linear time 0..1 to eased time (0 and 1 must stay where they are).
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
    bool innerRunning_ = false;  // started and not yet stopped
};

}  // namespace engine
