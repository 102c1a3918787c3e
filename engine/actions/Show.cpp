/*
 * Sets the target visible on update, whatever t it is given.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return createWithInit(new Show()); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

}  // namespace engine
