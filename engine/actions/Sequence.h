// Runs actions one after another. When one finishes, the next starts in the same frame with a
// step of 0 (no time carries over), so instant actions after an interval action run in the
// frame it completed. Its duration is the sum of theirs; null entries are skipped.
//
// A sequence is driven by its steps: under an ease (which drives its inner action by update(t))
// it does nothing, so ease the actions inside it instead.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // As quiet as the action under way.
    double quietFor() const override;
    void catchUp(double seconds) override;

protected:
    Sequence() = default;

private:
    void advance();

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool currentRunning_ = false;  // actions_[current_] was started and not yet stopped
};

}  // namespace engine
