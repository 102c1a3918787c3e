/*
 * Checks scene nodes by what a caller can observe: drawing order of children, timers across
 * removal, transforms and bounds, object lifetime, and geometry read from text. The ordering and
 * transform tests work on nodes outside the scene and run no frames. The timer and lifetime tests
 * hang nodes from the fixture's scene and step it with frames(), because what they watch happens
 * between frames. Steps within a test build on each other, so an expectation depends on the calls
 * above it.
 */
#include <cmath>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "engine/scene/Node.h"

using engine::Node;
using engine::Vec2;

using NodeTest = EngineFixture;

TEST_F(NodeTest, EqualZKeepsArrivalOrderAndReorderMakesTheLatestArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    EXPECT_EQ(parent->sortedChildren(), (std::vector<Node*>{b, a, c}));
    parent->reorderChild(a, 1);  // same z again: a is now the latest among equals
    EXPECT_EQ(parent->sortedChildren(), (std::vector<Node*>{b, c, a}));
    b->setZOrder(5);
    EXPECT_EQ(parent->sortedChildren(), (std::vector<Node*>{c, a, b}));
}

// The drawing order is kept between frames and mended after each kind of change.
TEST_F(NodeTest, DrawOrderFollowsAddsRemovalsAndZChangesBetweenFrames) {
    Node* parent = Node::create();
    std::vector<Node*> n;
    for (int i = 0; i < 6; ++i) n.push_back(Node::create());
    parent->addChild(n[0], 3);
    parent->addChild(n[1], 1);
    parent->addChild(n[2], 3);
    EXPECT_EQ(parent->sortedChildren(), (std::vector<Node*>{n[1], n[0], n[2]}));
    parent->addChild(n[3], -2);  // lower than all: first
    parent->addChild(n[4], 3);   // equal to the last: after it
    EXPECT_EQ(parent->sortedChildren(), (std::vector<Node*>{n[3], n[1], n[0], n[2], n[4]}));
    parent->removeChild(n[0]);
    EXPECT_EQ(parent->sortedChildren(), (std::vector<Node*>{n[3], n[1], n[2], n[4]}));
    // As the battle does every frame: each enemy's z again, some unchanged, one moved.
    parent->reorderChild(n[2], 3);
    parent->reorderChild(n[1], 4);
    parent->reorderChild(n[3], -2);
    // Giving n[2] its own z of 3 again counts as a new arrival, so it drops behind n[4]. n[1] goes
    // from 1 to 4 and ends last, while n[3] is alone at -2 and stays first.
    EXPECT_EQ(parent->sortedChildren(), (std::vector<Node*>{n[3], n[4], n[2], n[1]}));
    parent->addChild(n[5], 0);
    n[4]->setZOrder(-5);
    EXPECT_EQ(parent->sortedChildren(), (std::vector<Node*>{n[4], n[3], n[5], n[2], n[1]}));
    // Reordering changes the sorted view alone: n[1] and n[2] were placed anew above, yet here
    // they keep the place they were added in.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{n[1], n[2], n[3], n[4], n[5]}));  // arrival order
}

TEST_F(NodeTest, ChildByTagAndRemovalWithAndWithoutCleanup) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child, 0, 42);
    EXPECT_EQ(parent->getChildByTag(42), child);
    int fired = 0;
    child->schedule([&](float) { ++fired; }, "t");
    // The test's own reference keeps the child alive while it has no parent; the release() at the
    // end pairs with it.
    child->retain();
    parent->removeChild(child, false);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    EXPECT_TRUE(child->isScheduled("t"));  // kept, only paused outside the scene
    frames(3);
    EXPECT_EQ(fired, 0);
    // Under a parent in the scene the timer resumes by itself and fires once a frame, giving 3:
    // the three frames spent outside are not made up for.
    parent->addChild(child);
    frames(3);
    EXPECT_EQ(fired, 3);
    child->removeFromParentAndCleanup(true);
    EXPECT_FALSE(child->isScheduled("t"));
    child->release();
}

TEST_F(NodeTest, TransformsFollowAnchorClockwiseRotationAndScale) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setRotation(90);  // clockwise: the node's +x points down
    Node* child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setScaleX(2);
    child->setPosition(10, 0);
    parent->addChild(child);
    // The child's centre sits at (10, 0) in the parent, i.e. 10 points below the parent's origin.
    Vec2 centre = child->convertToWorldSpace({10, 5});
    EXPECT_NEAR(centre.x, 100, 1e-4);
    EXPECT_NEAR(centre.y, 40, 1e-4);
    // The child's right edge is 20 scaled points right of its centre along its own +x (down).
    Vec2 right = child->convertToWorldSpace({20, 5});
    // (20, 5) is 10 points right of the anchor, 20 after scaling, so it lies at (30, 0) in the
    // parent. The clockwise quarter turn makes that (0, -30), and the parent's position brings it
    // to (100, 20).
    EXPECT_NEAR(right.x, 100, 1e-4);
    EXPECT_NEAR(right.y, 20, 1e-4);
    Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 20, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
}

// A node keeps its transform between asks: whatever moves it after one ask shows at the next, as
// if the node had been set up that way.
TEST_F(NodeTest, EveryChangeAfterAnAskShowsInTheNextTransform) {
    struct Case {
        std::string name;
        std::function<void(Node*)> change;
    };
    const Case cases[] = {
        {"moved", [](Node* n) { n->setPosition(7, -3); }},
        {"moved along x", [](Node* n) { n->setPositionX(40); }},
        {"moved along y", [](Node* n) { n->setPositionY(-12); }},
        {"another anchor",
         [](Node* n) {
             n->setAnchorPoint({0.25f, 1});
         }},
        {"another size",
         [](Node* n) {
             n->setContentSize({64, 8});
         }},
        {"turned", [](Node* n) { n->setRotation(30); }},
        {"scaled", [](Node* n) { n->setScale(1.5f); }},
        {"scaled along x", [](Node* n) { n->setScaleX(-1); }},
        {"scaled along y", [](Node* n) { n->setScaleY(0.5f); }},
        {"placed by its corner", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
    };
    const auto setUp = [](Node* n) {
        n->setContentSize({20, 10});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(100, 50);
    };
    const auto same = [](const engine::AffineTransform& a, const engine::AffineTransform& b) {
        return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* asked = Node::create();
        setUp(asked);
        // This ask gives the node a transform to keep, so a change that failed to renew it would
        // show below. The node `made` is first asked after its change and has nothing old to keep.
        const engine::AffineTransform before = asked->nodeToParentTransform();
        c.change(asked);
        Node* made = Node::create();
        setUp(made);
        c.change(made);
        EXPECT_TRUE(same(asked->nodeToParentTransform(), made->nodeToParentTransform()));
        // Without this, a change that did nothing to either node would pass the check above.
        EXPECT_FALSE(same(asked->nodeToParentTransform(), before));
    }
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setScale(0.5f);
    // The size halves to 20 x 10 around the centred anchor at (100, 100), so the box starts at 100
    // - 10 = 90 and 100 - 5 = 95.
    engine::Rect box = n->boundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 90);
    EXPECT_FLOAT_EQ(box.getMinY(), 95);
    EXPECT_FLOAT_EQ(box.size.width, 20);
    EXPECT_FLOAT_EQ(box.size.height, 10);
}

TEST_F(NodeTest, AutoreleasedNodeGoesAtTheEndOfTheFrameUnlessSomeoneKeepsIt) {
    // Reports its own destruction through a flag held by reference, so the flag must outlive the
    // node.
    struct Watched : Node {
        explicit Watched(bool& gone) : gone_(gone) {}
        ~Watched() override { gone_ = true; }
        bool& gone_;
    };
    bool loose = false, kept = false;
    auto* a = new Watched(loose);
    a->autorelease();
    auto* b = new Watched(kept);
    b->autorelease();
    scene->addChild(b);
    frames(1);
    EXPECT_TRUE(loose);
    EXPECT_FALSE(kept);
    // The scene held the last reference, so b is destroyed inside this call, without waiting for
    // the end of a frame.
    b->removeFromParent();
    EXPECT_TRUE(kept);
}

TEST_F(NodeTest, PointFromStringReadsRowColumnPairs) {
    EXPECT_EQ(engine::pointFromString("{11,-1}"), Vec2(11, -1));
    EXPECT_EQ(engine::pointFromString("{ 2 , 30 }"), Vec2(2, 30));
    EXPECT_EQ(engine::pointFromString("garbage"), Vec2(0, 0));
    // Three numbers are refused whole, instead of the first two being taken as a point.
    EXPECT_EQ(engine::pointFromString("{1,2,3}"), Vec2(0, 0));
    EXPECT_EQ(engine::rectFromString("{{1,2},{30,40}}"), engine::Rect(1, 2, 30, 40));
}
