// ShapeCache: fixtures from a shape file land on a real Box2D body in metres.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "StorageTestSupport.h"
#include "engine/physics/ShapeCache.h"
#include "engine/storage/FileUtils.h"

using engine::ShapeCache;
using enginetest::LogCapture;

namespace {

// Loads shape files into the process-wide shape cache, attaches the named shapes to a Box2D body
// and reads the fixtures back. Setup points the resource root at the test fixtures and teardown
// restores it; both clear the cache, since either would otherwise leak into other tests. A file
// must be loaded before its shapes are attached. The helpers undo Box2D's own ordering of fixtures
// and vertices so that results can be compared with fixed lists, and captured log lines show what
// was refused.
class ShapeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root has to be saved before the next line replaces it, or teardown would have
        // nothing to restore.
        previousRoot = engine::FileUtils::getInstance().resourceRoot();
        engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_FIXTURES);
        cache().clear();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(3, 4);  // fixtures are relative to the body, wherever it stands
        body = world.CreateBody(&def);
    }
    void TearDown() override {
        cache().clear();
        engine::FileUtils::getInstance().setResourceRoot(previousRoot);
    }
    static ShapeCache& cache() { return ShapeCache::getInstance(); }

    // The body's fixtures in creation order (Box2D keeps them newest first).
    std::vector<b2Fixture*> fixtures() const {
        std::vector<b2Fixture*> out;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
        std::reverse(out.begin(), out.end());
        return out;
    }

    // The polygon's vertices in body coordinates, sorted (Box2D reorders them along the hull).
    static std::vector<std::pair<float, float>> vertices(const b2Fixture* f) {
        // The cast is unchecked, so the fixture must hold a polygon; a circle here would be read
        // as the wrong type.
        auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < polygon->m_count; ++i) out.emplace_back(polygon->m_vertices[i].x, polygon->m_vertices[i].y);
        // Pairs sort by x and then by y, so expected lists must be written in that order.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The world owns its bodies and frees them with itself, so no test destroys one. It is not
    // stepped, so bodies stay where they were placed.
    b2World world{b2Vec2(0, 0)};
    b2Body* body = nullptr;
    std::string previousRoot;
};

TEST_F(ShapeCacheTest, FixturesLandOnTheBodyInMetresWithTheirMaterialAndFilter) {
    LogCapture log;
    ASSERT_TRUE(cache().addShapesWithFile("shapes_small.plist"));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(cache().hasShape("crate"));
    EXPECT_EQ(cache().anchorPointForShape("crate"), engine::Vec2(0.5f, 0.25f));

    cache().addFixturesToBody(body, "crate");
    auto list = fixtures();
    ASSERT_EQ(list.size(), 3u);  // two polygons of the first fixture, then the circle

    using V = std::vector<std::pair<float, float>>;
    // The body stands at (3, 4), but these are body coordinates and show no such offset. The
    // numbers are exact in binary, so plain equality works.
    EXPECT_EQ(vertices(list[0]), (V{{-1, -0.5f}, {-1, 0.5f}, {1, -0.5f}, {1, 0.5f}}));
    EXPECT_EQ(vertices(list[1]), (V{{-0.5f, 1.5f}, {0, 0.5f}, {0.5f, 1.5f}}));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i]->GetType(), b2Shape::e_polygon);
        EXPECT_FLOAT_EQ(list[i]->GetDensity(), 2);
        EXPECT_FLOAT_EQ(list[i]->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(list[i]->GetRestitution(), 0.125f);
        EXPECT_EQ(list[i]->GetFilterData().categoryBits, 4);
        // 65531 is 65535 - 4, which is every category except this fixture's own category 4.
        EXPECT_EQ(list[i]->GetFilterData().maskBits, 65531);
        EXPECT_EQ(list[i]->GetFilterData().groupIndex, -2);
        EXPECT_FALSE(list[i]->IsSensor());
    }

    ASSERT_EQ(list[2]->GetType(), b2Shape::e_circle);
    auto* circle = static_cast<const b2CircleShape*>(list[2]->GetShape());
    EXPECT_FLOAT_EQ(circle->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(circle->m_p.x, 2);
    EXPECT_FLOAT_EQ(circle->m_p.y, -1);
    EXPECT_TRUE(list[2]->IsSensor());
    EXPECT_EQ(list[2]->GetFilterData().categoryBits, 8);
    EXPECT_EQ(list[2]->GetFilterData().maskBits, 2);

    // The world sees them where the body stands: the circle's centre is body + (2, -1).
    EXPECT_TRUE(list[2]->TestPoint(b2Vec2(5, 3)));
    // This point is about 3.16 from the circle's centre at (5, 3), far beyond the radius of 0.5.
    EXPECT_FALSE(list[2]->TestPoint(b2Vec2(2, 4)));
    // Less the body's position this is (0.9, 0.4), just inside the box that reaches 1 by 0.5 from
    // the body's origin.
    EXPECT_TRUE(list[0]->TestPoint(b2Vec2(3.9f, 4.4f)));
}

TEST_F(ShapeCacheTest, AbsentNumbersTakeBox2DDefaults) {
    ASSERT_TRUE(cache().addShapesWithFile("shapes_small.plist"));
    cache().addFixturesToBody(body, "pebble");
    auto list = fixtures();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0]->GetDensity(), 0);
    // Density 0, friction 0.2, category 1 and mask 0xFFFF are the values a fresh b2FixtureDef
    // carries.
    EXPECT_FLOAT_EQ(list[0]->GetFriction(), 0.2f);
    EXPECT_EQ(list[0]->GetFilterData().categoryBits, 1);
    EXPECT_EQ(list[0]->GetFilterData().maskBits, 0xFFFF);
    EXPECT_FLOAT_EQ(list[0]->GetShape()->m_radius, 0.25f);
}

TEST_F(ShapeCacheTest, AnUnknownShapeAddsNothingAndLogsOnce) {
    ASSERT_TRUE(cache().addShapesWithFile("shapes_small.plist"));
    // Capturing starts after the load, so the one line counted below comes from the failed lookup.
    LogCapture log;
    cache().addFixturesToBody(body, "barrel");
    EXPECT_EQ(body->GetFixtureList(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("barrel"), std::string::npos);
    EXPECT_FALSE(cache().hasShape("barrel"));
    EXPECT_EQ(cache().anchorPointForShape("barrel"), engine::Vec2());
}

TEST_F(ShapeCacheTest, BadPolygonsAndFixturesAreRefusedAndTheRestLoads) {
    LogCapture log;
    // Loading still reports success when parts of a file are refused; the log is what tells which
    // parts were left out.
    ASSERT_TRUE(cache().addShapesWithFile("shapes_bad_polygon.plist"));
    // Two vertices, nine vertices, concave, unknown fixture type: one line each.
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_NE(log.lines[0].find("2 vertices"), std::string::npos) << log.lines[0];
    // Box2D polygons take 3 to 8 vertices by default, so 2 and 9 lie just outside each end.
    EXPECT_NE(log.lines[1].find("9 vertices"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("not convex"), std::string::npos) << log.lines[2];
    EXPECT_NE(log.lines[3].find("TRIANGLE_FAN"), std::string::npos) << log.lines[3];

    cache().addFixturesToBody(body, "wall");
    auto list = fixtures();
    ASSERT_EQ(list.size(), 1u);  // only the good triangle
    using V = std::vector<std::pair<float, float>>;
    EXPECT_EQ(vertices(list[0]), (V{{0, 0}, {2, 0}, {2, 1}}));

    b2BodyDef def;
    // A second body keeps the fixtures of "post" apart from those of "wall", so each can be
    // counted alone.
    b2Body* other = world.CreateBody(&def);
    cache().addFixturesToBody(other, "post");
    ASSERT_NE(other->GetFixtureList(), nullptr);
    EXPECT_EQ(other->GetFixtureList()->GetNext(), nullptr);
    EXPECT_EQ(cache().anchorPointForShape("post"), engine::Vec2(0.5f, 0));
}

TEST_F(ShapeCacheTest, FilesThatAreWrongAsAWholeAddNoShape) {
    struct Case {
        const char* file;
    };
    const Case cases[] = {
        {"plist_malformed.plist"}, {"plist_wrong_root.plist"}, {"plist_good.plist"}, {"shapes_missing.plist"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EXPECT_FALSE(cache().addShapesWithFile(c.file));
        // A file refused as a whole gives one line, not one for each thing wrong in it.
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_FALSE(cache().hasShape("crate"));
}

TEST_F(ShapeCacheTest, ClearForgetsEveryShape) {
    ASSERT_TRUE(cache().addShapesWithFile("shapes_small.plist"));
    // The file was loaded successfully just before, so the missing shapes can be put down to
    // clear().
    cache().clear();
    EXPECT_FALSE(cache().hasShape("crate"));
    EXPECT_FALSE(cache().hasShape("pebble"));
}

}  // namespace
