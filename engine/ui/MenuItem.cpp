#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Handler handler) { return createWithInit(new MenuItem(), std::move(handler)); }

bool MenuItem::init(Handler handler) {
    setAnchorPoint({0.5f, 0.5f});
    handler_ = std::move(handler);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !handler_) return;
    // The handler may remove this item (or its whole menu); keep it alive until it returns.
    RefPtr<MenuItem> self(this);
    Handler handler = handler_;
    handler(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect({0, 0}, getContentSize()).containsPoint(local);
}

}  // namespace engine
