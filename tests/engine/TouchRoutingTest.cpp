/*
 * Feeds touches, keys and wheel turns into the director's event queue and checks which delegates
 * and layers hear of them, and in what order. Receivers append a line to one shared journal; a
 * test queues events, runs a frame so that they are delivered, and compares the whole journal, so
 * a missing, extra or misplaced delivery fails it. Delegates, views and handlers that live on a
 * test's stack are registered with the director by address or reference, so each test takes them
 * out again before it returns.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDelegate.h"
#include "engine/scene/TouchDispatcher.h"

using engine::Director;
using engine::InputEvent;
using engine::Touch;

namespace {

// Global so that receivers of different kinds write into one sequence; their order relative to
// each other is what the tests compare.
std::vector<std::string> journal;

// A menu-like delegate that claims touches inside its x range.
struct Claimer : engine::TargetedTouchDelegate {
    Claimer(std::string n, float minX, float maxX) : name(std::move(n)), lo(minX), hi(maxX) {}
    bool onTouchBegan(Touch* t) override {
        // Both ends count as inside, and y is ignored.
        bool mine = t->getLocation().x >= lo && t->getLocation().x <= hi;
        if (mine) journal.push_back(name + ":began");
        return mine;
    }
    void onTouchMoved(Touch*) override { journal.push_back(name + ":moved"); }
    void onTouchEnded(Touch*) override { journal.push_back(name + ":ended"); }
    std::string name;
    float lo, hi;
};

struct RecordingLayer : engine::Layer {
    // The new layer's own reference goes to the autorelease pool, so a caller must add the layer
    // to a scene or hold it in a RefPtr to keep it.
    static RecordingLayer* create(std::string n) {
        auto* l = new RecordingLayer();
        l->name = std::move(n);
        l->init();
        l->autorelease();
        return l;
    }
    // Logs the size of the batch, so "began1" after two touches went down shows that one was
    // withheld.
    void onTouchesBegan(const std::vector<Touch*>& t) override {
        journal.push_back(name + ":began" + std::to_string(t.size()));
    }
    void onTouchesEnded(const std::vector<Touch*>& t) override {
        journal.push_back(name + ":ended" + std::to_string(t.size()));
    }
    void keyBackClicked() override { journal.push_back(name + ":back"); }
    bool keyEscapeClicked() override {
        journal.push_back(name + ":escape");
        // The answer decides whether the next layer is asked; with the default false the layer
        // logs the event and lets it pass on.
        return handles;
    }
    bool keyPressed(char key) override {
        journal.push_back(name + ":key " + key);
        return handles;
    }
    bool wheelMoved(int notches) override {
        journal.push_back(name + ":wheel " + std::to_string(notches));
        return handles;
    }
    std::string name;
    bool handles = false;
};

// Only queues the event; nothing reaches a receiver until the test calls frames().
void touch(InputEvent::Type type, std::vector<InputEvent::Point> points) {
    Director::getInstance().queueEvent({type, std::move(points)});
}

}  // namespace

class TouchRoutingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal outlives each test, and leftover lines would break the next one's exact
        // comparison.
        journal.clear();
    }
};

TEST_F(TouchRoutingTest, MenusFirstByPrioritySwallowedTouchesNeverReachLayers) {
    auto& d = Director::getInstance().getTouchDispatcher();
    Claimer low("low", 0, 100), high("high", 0, 100), other("other", 500, 600);
    // Added first but with the larger number: -128 is asked before 10, so the order of adding does
    // not decide.
    d.addTargetedDelegate(&low, 10, true);
    d.addTargetedDelegate(&high, -128, true);
    // Its range 500 to 600 holds neither x 50 nor x 700, so it refuses both touches and logs
    // nothing.
    d.addTargetedDelegate(&other, 0, true);
    RecordingLayer* layer = RecordingLayer::create("layer");
    layer->setTouchEnabled(true);
    scene->addChild(layer);

    // Pixels equal points in a 960 x 640 window; pixel y grows downward.
    touch(InputEvent::Type::TouchesBegan, {{1, {50, 600}}, {2, {700, 600}}});
    frames(1);
    touch(InputEvent::Type::TouchesEnded, {{1, {50, 600}}, {2, {700, 600}}});
    frames(1);
    // "high" claims touch 1 first and swallows it; "low" never sees it; the layer gets touch 2 alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"high:began", "layer:began1", "high:ended", "layer:ended1"}));
    // The delegates are locals, so they must leave the dispatcher before they are destroyed. The
    // checks above are EXPECTs, which do not return on failure, so this still runs.
    d.removeDelegate(&low);
    d.removeDelegate(&high);
    d.removeDelegate(&other);
}

TEST_F(TouchRoutingTest, NonSwallowingMenuSharesTheTouchWithLayers) {
    auto& d = Director::getInstance().getTouchDispatcher();
    Claimer peek("peek", 0, 960);
    // The false is the swallow flag: the delegate claims the touch, yet the layer still gets it.
    d.addTargetedDelegate(&peek, -128, false);
    RecordingLayer* layer = RecordingLayer::create("layer");
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    touch(InputEvent::Type::TouchesBegan, {{1, {50, 600}}});
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"peek:began", "layer:began1"}));
    d.removeDelegate(&peek);
}

TEST_F(TouchRoutingTest, LayersReceiveOnlyWhileEnabledAndRunning) {
    // Held by a RefPtr because a frame passes before the scene takes the layer.
    engine::RefPtr<RecordingLayer> layer = RecordingLayer::create("layer");
    layer->setTouchEnabled(true);
    touch(InputEvent::Type::TouchesBegan, {{1, {10, 10}}});
    frames(1);  // not in the scene yet
    scene->addChild(layer.get());
    touch(InputEvent::Type::TouchesBegan, {{2, {10, 10}}});
    frames(1);
    layer->setTouchEnabled(false);
    touch(InputEvent::Type::TouchesBegan, {{3, {10, 10}}});
    frames(1);
    // One line for three touches: the first is not delivered late once the layer joins the scene,
    // and the third is refused although the layer is still in it.
    EXPECT_EQ(journal, (std::vector<std::string>{"layer:began1"}));
}

TEST_F(TouchRoutingTest, DelegateRemovedDuringDispatchGetsNothingMore) {
    auto& d = Director::getInstance().getTouchDispatcher();
    struct SelfRemoving : engine::TargetedTouchDelegate {
        bool onTouchBegan(Touch*) override {
            journal.push_back("self");
            Director::getInstance().getTouchDispatcher().removeDelegate(this);
            // Refusing lets touch 1 go on to "after", even though the list of delegates has just
            // changed under the dispatch.
            return false;
        }
    } selfRemoving;
    Claimer after("after", 0, 960);
    d.addTargetedDelegate(&selfRemoving, -200, true);
    d.addTargetedDelegate(&after, 0, true);
    touch(InputEvent::Type::TouchesBegan, {{1, {10, 10}}, {2, {20, 10}}});
    frames(1);
    // Touch 1 gives "self" and then "after:began"; touch 2 finds only "after", so "self" appears
    // once.
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "after:began", "after:began"}));
    EXPECT_EQ(d.targetedCount(), 1u);
    d.removeDelegate(&after);
}

TEST_F(TouchRoutingTest, WindowPixelsBecomeDesignPointsWithExactFit) {
    engine::DesignView view;
    view.setFrameSize(480, 320);
    view.setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
    Director::getInstance().setDesignView(&view);
    struct Where : engine::TargetedTouchDelegate {
        bool onTouchBegan(Touch* t) override {
            at = t->getLocation();
            return true;
        }
        engine::Vec2 at;
    } where;
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(&where, 0, true);
    touch(InputEvent::Type::TouchesBegan, {{1, {120, 80}}});
    frames(1);
    // The design is twice the window each way: x is 120 * 2 = 240, and y is 80 * 2 = 160 down from
    // the top, which is 480 counted from the bottom.
    EXPECT_FLOAT_EQ(where.at.x, 240);
    EXPECT_FLOAT_EQ(where.at.y, 640 - 160);
    // A squashed window stretches width and height separately.
    view.setFrameSize(960, 320);
    // Now x scales by 960 / 960 = 1 and y by 640 / 320 = 2, so the bottom right pixel corner lands
    // at 640 - 320 * 2 = 0.
    EXPECT_EQ(view.pixelToDesign({960, 320}), engine::Vec2(960, 0));
    Director::getInstance().getTouchDispatcher().removeDelegate(&where);
    // The view is a local, so the director must let go of it before the test ends.
    Director::getInstance().setDesignView(nullptr);
}

TEST_F(TouchRoutingTest, BackKeyReachesKeypadLayers) {
    RecordingLayer* layer = RecordingLayer::create("layer");
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    RecordingLayer* deaf = RecordingLayer::create("deaf");
    // In the scene but without the keypad enabled, so it must log nothing.
    scene->addChild(deaf);
    Director::getInstance().queueEvent({InputEvent::Type::KeyBack, {}});
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"layer:back"}));
}

TEST_F(TouchRoutingTest, EscapeAsksKeyboardLayersNewestFirstUntilOneHandlesIt) {
    int unhandled = 0;
    Director::getInstance().setUnhandledEscapeHandler([&] { ++unhandled; });
    RecordingLayer* below = RecordingLayer::create("below");
    below->setKeyboardEnabled(true);
    // The older layer handles events and the newer one does not, so both get asked and the handler
    // stays unused.
    below->handles = true;
    scene->addChild(below);
    RecordingLayer* above = RecordingLayer::create("above");
    above->setKeyboardEnabled(true);
    scene->addChild(above);
    RecordingLayer* back = RecordingLayer::create("back");  // the Android back key is another key
    back->setKeypadEnabled(true);
    scene->addChild(back);

    Director::getInstance().queueEvent({InputEvent::Type::KeyEscape, {}});
    Director::getInstance().queueEvent({InputEvent::Type::KeyPress, {}, 'q'});
    Director::getInstance().queueEvent({InputEvent::Type::Wheel, {}, 0, -2});
    frames(1);
    // The three events keep their queued order within one frame, and each goes to "above" before
    // "below".
    EXPECT_EQ(journal, (std::vector<std::string>{"above:escape", "below:escape", "above:key q", "below:key q",
                                                 "above:wheel -2", "below:wheel -2"}));
    EXPECT_EQ(unhandled, 0);

    // Nobody handles it: the director's handler runs (the page leaves itself there).
    journal.clear();
    below->handles = false;
    Director::getInstance().queueEvent({InputEvent::Type::KeyEscape, {}});
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"above:escape", "below:escape"}));
    EXPECT_EQ(unhandled, 1);

    // A layer that stops listening, or leaves the scene, is not asked.
    journal.clear();
    above->setKeyboardEnabled(false);
    // The scene's reference goes here, so the pointer must not be used afterwards.
    below->removeFromParent();
    Director::getInstance().queueEvent({InputEvent::Type::KeyEscape, {}});
    frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(unhandled, 2);
    // The handler captures a local counter by reference and must not outlive it.
    Director::getInstance().setUnhandledEscapeHandler(nullptr);
}

TEST_F(TouchRoutingTest, EscapeWhileTheScreenChangesIsDropped) {
    int unhandled = 0;
    Director::getInstance().setUnhandledEscapeHandler([&] { ++unhandled; });
    RecordingLayer* layer = RecordingLayer::create("layer");
    layer->setKeyboardEnabled(true);
    scene->addChild(layer);
    // The first escape asks for a new screen; the second, in the same frame, must not reach the
    // old one (nor leave the game through the handler).
    struct Replacer : RecordingLayer {
        bool keyEscapeClicked() override {
            // Called for its journal line; its result is ignored, since this override always
            // reports the key as handled.
            RecordingLayer::keyEscapeClicked();
            Director::getInstance().replaceScene(engine::Scene::create());
            return true;
        }
    };
    // Built by hand because create() would make a plain RecordingLayer without the override.
    auto* replacer = new Replacer();
    replacer->name = "replacer";
    replacer->init();
    replacer->autorelease();
    replacer->setKeyboardEnabled(true);
    scene->addChild(replacer);
    Director::getInstance().queueEvent({InputEvent::Type::KeyEscape, {}});
    Director::getInstance().queueEvent({InputEvent::Type::KeyEscape, {}});
    frames(1);
    // Added last, the replacer is asked first and handles the first escape, so "layer" is not
    // asked; the second escape leaves no line at all.
    EXPECT_EQ(journal, (std::vector<std::string>{"replacer:escape"}));
    EXPECT_EQ(unhandled, 0);
    Director::getInstance().setUnhandledEscapeHandler(nullptr);
}
