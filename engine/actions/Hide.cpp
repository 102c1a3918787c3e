/*
 * Clears the target's visibility in update, doing nothing once target_ is null.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return createWithInit(new Hide()); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
