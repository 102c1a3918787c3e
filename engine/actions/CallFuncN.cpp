/*
 * Passes target_ to the stored function, which is kept for restarts; an empty function is skipped.
 */
#include "engine/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createWithInit(new CallFuncN(), std::move(fn)); }

bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFuncN::update(float) {
    if (fn_) fn_(target_);
}

}  // namespace engine
