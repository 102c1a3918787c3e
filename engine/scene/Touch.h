// One finger on the screen: its id and where it is, was and started, in design points
// (origin bottom left) and in window pixels.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& designPoint, const Vec2& windowPixel);
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Window pixels, origin top left.
    Vec2 getLocationInView() const { return pixel_; }
    void moveTo(const Vec2& designPoint, const Vec2& windowPixel);

private:
    Touch(int id, const Vec2& p, const Vec2& pixel) : id_(id), location_(p), previous_(p), start_(p), pixel_(pixel) {}
    int id_;
    Vec2 location_, previous_, start_, pixel_;
};

}  // namespace engine
