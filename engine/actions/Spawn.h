// Runs actions together, all started at once; done when every one of them is done. Its
// duration is the longest of theirs; null entries are skipped.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    Spawn() = default;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool running = false;  // started and not yet stopped
    };
    std::vector<Part> parts_;
};

}  // namespace engine
