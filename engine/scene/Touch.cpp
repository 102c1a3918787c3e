/*
 * Creates autoreleased touches and moves them on, saving the old location as previous before the
 * new one overwrites it.
 */
#include "engine/scene/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& designPoint, const Vec2& windowPixel) {
    auto* t = new Touch(id, designPoint, windowPixel);
    t->autorelease();
    return t;
}

void Touch::moveTo(const Vec2& designPoint, const Vec2& windowPixel) {
    previous_ = location_;
    location_ = designPoint;
    pixel_ = windowPixel;
}

}  // namespace engine
