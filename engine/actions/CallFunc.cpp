/*
 * Runs the stored function from update; fn_ is kept, so a restarted action calls it again.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) { return createWithInit(new CallFunc(), std::move(fn)); }

bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    if (fn_) fn_();
}

}  // namespace engine
