// Physics shapes by name, loaded from shape files and put onto Box2D bodies.
//
// Shape file format: an XML plist whose root dict holds
//   bodies   dict: shape name -> dict {
//              anchorpoint  string "{ax,ay}": the picture's anchor (0..1) the shape was drawn for
//              fixtures     array of dict {
//                density, friction, restitution                 real
//                filter_categoryBits, filter_maskBits,
//                filter_groupIndex                              integer
//                isSensor                                       true/false
//                fixture_type                                   string "POLYGON" or "CIRCLE"
//                polygons       (POLYGON) array of polygons, each an array of "{x,y}"
//                               strings: convex, 3 to 8 vertices, either winding;
//                               every polygon becomes one Box2D fixture
//                circle_radius  (CIRCLE) real, > 0
//                circle_position (CIRCLE) string "{x,y}"
//              } }
//   metadata dict { format: integer 1, ptm_ratio: real, points per metre (32) }
// Coordinates are points relative to the centre of the picture; a body's
// origin is that centre, so (x, y) lands at (x / ptm_ratio, y / ptm_ratio)
// metres on the body. An absent number takes Box2D's default (density 0,
// friction 0.2, restitution 0, category 1, mask 0xFFFF, group 0, no sensor);
// an absent ptm_ratio is 32.
//
// What is refused: a missing or malformed file, a root without a bodies dict,
// a format other than 1 or a ptm_ratio <= 0 reject the whole file (nothing of
// it is added). A bad piece is dropped on its own with one log line and the
// rest still loads: a polygon with fewer than 3 or more than 8 vertices, or
// one that is not convex or has no area, is dropped from its fixture; a
// fixture with an unknown type or a circle radius <= 0 is dropped from its
// shape. A shape whose fixtures were all dropped still exists (with none).
#pragma once

#include <box2d/box2d.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ShapeCache {
public:
    static ShapeCache& getInstance();

    // Loads every shape of a shape file (a later file replaces shapes of the same name).
    // False when the file is missing or malformed as a whole.
    bool addShapesWithFile(const std::string& plist);
    // Creates the named shape's fixtures on body; an unknown name logs one line and adds nothing.
    void addFixturesToBody(b2Body* body, const std::string& shapeName) const;
    // The anchor the shape was drawn for; (0, 0) for an unknown name.
    Vec2 anchorPointForShape(const std::string& shapeName) const;
    bool hasShape(const std::string& shapeName) const;
    // Forgets every shape.
    void clear();

private:
    // One fixture template: either polygons (each its own Box2D fixture) or a circle.
    struct FixtureData {
        b2FixtureDef def;  // shape pointer left null; set when the fixture is created
        bool isCircle = false;
        std::vector<b2PolygonShape> polygons;
        b2CircleShape circle;
    };
    struct Shape {
        Vec2 anchor;
        std::vector<FixtureData> fixtures;
    };

    ShapeCache() = default;

    std::map<std::string, Shape> shapes_;
};

}  // namespace engine
