// A button of a menu: a node with a box (its content size) that a menu selects while a finger is
// down on it and activates when the finger lifts inside it. Activating calls the handler with the
// item as sender. A disabled item ignores touches and does not activate.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Handler = std::function<void(Ref* sender)>;

    static MenuItem* create(Handler handler = nullptr);
    bool init(Handler handler);

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // The finger went down on the item, or came back into its box.
    virtual void selected() { selected_ = true; }
    // The finger left the box or lifted.
    virtual void unselected() { selected_ = false; }
    // Calls the handler (when enabled).
    virtual void activate();
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // The item's box in its parent's space.
    Rect rect() const { return boundingBox(); }
    // True when `worldPoint` falls inside the item's box, edges included.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;

private:
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
