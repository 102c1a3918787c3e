/*
 * Turns plist shape files into fixture templates kept by shape name, and stamps those templates
 * onto Box2D bodies on request. Loading converts points to metres, checks each polygon before
 * Box2D sees it, and gathers the shapes in a local map that is merged into the shared one at the
 * end. A rejected file therefore leaves the cache as it was, while a bad fixture or polygon costs
 * only itself. Shapes must be loaded before fixtures or anchors are asked for by name.
 */
#include "engine/physics/ShapeCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/storage/PlistFile.h"

namespace engine {

namespace {

constexpr float kDefaultPtm = 32.f;

// The number under key, or fallback when the key is absent.
float numberOr(const Value& dict, const char* key, float fallback) {
    const Value& v = dict[key];
    return v.isNull() ? fallback : v.asFloat();
}

int integerOr(const Value& dict, const char* key, int fallback) {
    const Value& v = dict[key];
    return v.isNull() ? fallback : v.asInt();
}

// Why a polygon (in metres) cannot be a Box2D polygon, or empty when it can.
// Box2D asserts on degenerate input, so the checks happen here first.
std::string polygonProblem(const std::vector<b2Vec2>& v) {
    size_t n = v.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices))
        return std::to_string(n) + " vertices (3 to " + std::to_string(b2_maxPolygonVertices) + " allowed)";
    // Box2D merges points closer than half its linear slop when it builds a polygon, which could
    // leave too few corners. The same distance is used here, compared squared to spare the root.
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) < weld * weld) return "two vertices at the same place";
    // The cross products add up to twice the signed area: the unit square from (0,0)
    // counter-clockwise gives 0 + 1 + 1 + 0 = 2, so an area of 1. Clockwise input gives -2, hence
    // the fabs below.
    float area = 0;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % n];
        const b2Vec2& c = v[(i + 2) % n];
        area += b2Cross(a, b);
        float turn = b2Cross(b - a, c - b);
        // A corner on a straight edge has no turn and is passed over, so collinear points alone do
        // not reject a polygon.
        if (std::fabs(turn) <= b2_epsilon) continue;
        // The first real turn fixes the winding and later ones must agree. For (0,0), (4,0),
        // (1,1), (0,4) the turn at (4,0) is 4 and at (1,1) it is -8, so the polygon is refused.
        int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return "not convex";
        sign = s;
    }
    if (std::fabs(area) * 0.5f <= b2_epsilon || sign == 0) return "no area";
    return "";
}

}  // namespace

ShapeCache& ShapeCache::getInstance() {
    static ShapeCache instance;
    return instance;
}

bool ShapeCache::addShapesWithFile(const std::string& plist) {
    Value root = loadPlistFile(plist);
    if (root.isNull()) return false;  // loadPlistFile has said why
    const Value& bodies = root["bodies"];
    if (bodies.type() != Value::Type::Map) {
        log("ShapeCache: %s has no bodies dict", plist.c_str());
        return false;
    }
    const Value& metadata = root["metadata"];
    // A file without a format number is accepted as format 1.
    if (!metadata["format"].isNull() && metadata["format"].asInt() != 1) {
        log("ShapeCache: %s has format %s, only 1 is known", plist.c_str(), metadata["format"].asString().c_str());
        return false;
    }
    float ptm = numberOr(metadata, "ptm_ratio", kDefaultPtm);
    // Written as a negated test so that NaN is refused along with zero and negatives; every
    // coordinate below is divided by this value.
    if (!(ptm > 0)) {
        log("ShapeCache: %s has ptm_ratio %g", plist.c_str(), ptm);
        return false;
    }

    // Filled first and merged after the loop, so shapes_ is not touched while the file is still
    // being read.
    std::map<std::string, Shape> loaded;
    for (const auto& [name, body] : bodies.asMap()) {
        Shape shape;
        shape.anchor = pointFromString(body["anchorpoint"].asString());
        const ValueArray& fixtures = body["fixtures"].asArray();
        for (size_t f = 0; f < fixtures.size(); ++f) {
            const Value& fx = fixtures[f];
            FixtureData data;
            data.def.density = numberOr(fx, "density", 0.f);
            data.def.friction = numberOr(fx, "friction", 0.2f);
            data.def.restitution = numberOr(fx, "restitution", 0.f);
            data.def.filter.categoryBits = static_cast<uint16>(integerOr(fx, "filter_categoryBits", 0x0001));
            // The cast keeps the low 16 bits, so a mask written as -1 becomes 0xFFFF, the same as
            // the default.
            data.def.filter.maskBits = static_cast<uint16>(integerOr(fx, "filter_maskBits", 0xFFFF));
            data.def.filter.groupIndex = static_cast<int16>(integerOr(fx, "filter_groupIndex", 0));
            data.def.isSensor = fx["isSensor"].asBool();
            std::string type = fx["fixture_type"].asString();
            if (type == "CIRCLE") {
                float radius = fx["circle_radius"].asFloat();
                if (!(radius > 0)) {
                    log("ShapeCache: %s: shape %s fixture %zu: circle radius %g dropped", plist.c_str(), name.c_str(),
                        f, radius);
                    continue;
                }
                Vec2 p = pointFromString(fx["circle_position"].asString());
                data.isCircle = true;
                // At 32 points per metre a radius of 16 points becomes 0.5 m.
                data.circle.m_radius = radius / ptm;
                data.circle.m_p.Set(p.x / ptm, p.y / ptm);
            } else if (type == "POLYGON") {
                const ValueArray& polygons = fx["polygons"].asArray();
                for (size_t p = 0; p < polygons.size(); ++p) {
                    std::vector<b2Vec2> vertices;
                    for (const Value& point : polygons[p].asArray()) {
                        Vec2 pt = pointFromString(point.asString());
                        vertices.emplace_back(pt.x / ptm, pt.y / ptm);
                    }
                    std::string problem = polygonProblem(vertices);
                    if (!problem.empty()) {
                        log("ShapeCache: %s: shape %s fixture %zu polygon %zu dropped: %s", plist.c_str(), name.c_str(),
                            f, p, problem.c_str());
                        continue;
                    }
                    b2PolygonShape polygon;
                    polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
                    data.polygons.push_back(polygon);
                }
            } else {
                log("ShapeCache: %s: shape %s fixture %zu has unknown fixture_type \"%s\", dropped", plist.c_str(),
                    name.c_str(), f, type.c_str());
                continue;
            }
            // A POLYGON fixture is kept even when all its polygons were dropped; it then creates
            // nothing on a body.
            shape.fixtures.push_back(std::move(data));
        }
        loaded[name] = std::move(shape);
    }
    for (auto& [name, shape] : loaded) shapes_[name] = std::move(shape);
    return true;
}

void ShapeCache::addFixturesToBody(b2Body* body, const std::string& shapeName) const {
    auto it = shapes_.find(shapeName);
    if (it == shapes_.end()) {
        log("ShapeCache: no shape named \"%s\"", shapeName.c_str());
        return;
    }
    // The name is looked up first, so an unknown shape is logged even when there is no body.
    if (!body) return;
    for (const FixtureData& data : it->second.fixtures) {
        // The cached template is const, so the shape pointer is set on a copy. CreateFixture
        // clones the shape it is given, so the body's fixtures stay valid after clear() or a
        // reload.
        b2FixtureDef def = data.def;
        if (data.isCircle) {
            def.shape = &data.circle;
            body->CreateFixture(&def);
        } else {
            for (const b2PolygonShape& polygon : data.polygons) {
                def.shape = &polygon;
                body->CreateFixture(&def);
            }
        }
    }
}

// Unknown names are not logged here. Since (0, 0) can also be a real anchor, hasShape() is what
// tells the two apart.
Vec2 ShapeCache::anchorPointForShape(const std::string& shapeName) const {
    auto it = shapes_.find(shapeName);
    return it == shapes_.end() ? Vec2() : it->second.anchor;
}

bool ShapeCache::hasShape(const std::string& shapeName) const { return shapes_.count(shapeName) != 0; }

void ShapeCache::clear() { shapes_.clear(); }

}  // namespace engine
