// The scroll view and the modal veil route the touches of the menus inside them: a scrolled
// menu takes touches only in the view's window and after the fixed menus over it; a finger that
// moves past the slop drags instead of pressing; a modal veil takes every touch it covers.
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Touch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/ScrollView.h"

using engine::Director;
using engine::InputEvent;
using engine::Vec2;

namespace {

// Shared by the button callbacks and the drag handler, so a test can compare presses and drags in
// one sequence. The fixtures clear it in SetUp, as it outlives a single test.
std::vector<std::string> journal;

// A 40 x 40 button centred on `at` that writes its name into the journal.
engine::MenuItem* button(const std::string& name, Vec2 at) {
    // The name is captured by value because the callback runs long after the caller's string is
    // gone.
    auto* item = engine::MenuItem::create([name](engine::Ref*) { journal.push_back(name); });
    item->setContentSize({40, 40});
    // With the anchor in the middle, a button at (100, 200) covers x 80..120 and y 180..220. The
    // tap points below are picked from such ranges.
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(at);
    return item;
}

// Anchor and position are both zero, so the button positions read directly as coordinates of the
// menu's parent.
engine::Menu* menuAtOrigin(std::initializer_list<engine::MenuItem*> items) {
    engine::Menu* m = engine::Menu::create(items);
    m->setAnchorPoint({0, 0});
    m->setPosition(0, 0);
    return m;
}

// Queued events count y from the top of the 640 high screen while the tests count from the bottom,
// so y 200 is sent as 440. The finger id is always 0. Nothing is delivered until a frame runs.
void send(InputEvent::Type type, Vec2 at) { Director::getInstance().queueEvent({type, {{0, Vec2(at.x, 640 - at.y)}}}); }

class ScrollViewTest : public EngineFixture {
protected:
    // A fixed bar over the window's bottom edge, and a scrolled menu whose "row" sits in the
    // window, "above" above it and "under" below the fixed bar's button.
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
        view = engine::ScrollView::create();
        view->setViewRect(engine::Rect(0, 100, 300, 200));  // x 0..300, y 100..300
        // This strip covers x 320..360, beside the window, and holds no button.
        view->addDragArea(engine::Rect(320, 100, 40, 200));
        // The phase is used as an index into names, so the order there must match DragPhase. The
        // height written is the one where the finger went down, so all entries of one drag end in
        // the same number.
        view->setDragHandler([](engine::ScrollView::DragPhase phase, engine::Touch* t) {
            const char* names[] = {"drag-began", "drag-moved", "drag-ended"};
            journal.push_back(std::string(names[static_cast<int>(phase)]) + "@" +
                              std::to_string(static_cast<int>(t->getStartLocation().y)));
        });
        // "above" covers y 320..360, wholly past the window's top at 300. "under" covers 90..130
        // and is cut by the bottom edge at 100; "edge" covers 280..320 and is cut by the top one.
        view->addChild(menuAtOrigin({button("row", {100, 200}), button("above", {100, 340}),
                                     button("under", {200, 110}), button("edge", {280, 300})}));
        scene->addChild(view);
        // The higher z order puts the bar over the view. Its button covers y 70..110 and so shares
        // y 90..110 with "under".
        scene->addChild(menuAtOrigin({button("bar", {200, 90})}), 1);
        frames(1);
    }
    void tap(Vec2 at) {
        send(InputEvent::Type::TouchesBegan, at);
        send(InputEvent::Type::TouchesEnded, at);
        frames(1);
    }
    // The moves are spread evenly, one per frame, and the finger lifts where the last move left
    // it. The cast to float keeps i / steps from being an integer division, which would give 0 for
    // all moves but the last.
    void drag(Vec2 from, Vec2 by, int steps) {
        send(InputEvent::Type::TouchesBegan, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            send(InputEvent::Type::TouchesMoved, from + by * (float(i) / steps));
            frames(1);
        }
        send(InputEvent::Type::TouchesEnded, from + by);
        frames(1);
    }
    engine::ScrollView* view = nullptr;
};

struct TapCase {
    const char* name;
    Vec2 at;
    std::vector<std::string> journal;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure message.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class ScrollViewTapTest : public ScrollViewTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ScrollViewTapTest, ATapReachesOnlyWhatTheWindowShows) {
    tap(GetParam().at);
    EXPECT_EQ(journal, GetParam().journal);
}

// At (200, 105) both "bar" and "under" lie beneath the finger and the bar wins; at y 115 the bar
// has ended and "under" gets the tap. The tests are named by index because the descriptions hold
// spaces, which a GoogleTest name may not.
INSTANTIATE_TEST_SUITE_P(Taps, ScrollViewTapTest,
                         ::testing::Values(TapCase{"a button in the window", {100, 200}, {"row"}},
                                           TapCase{"a button scrolled out above the window", {100, 340}, {}},
                                           TapCase{"the fixed bar over a scrolled button", {200, 105}, {"bar"}},
                                           TapCase{"a scrolled button just above the fixed bar", {200, 115}, {"under"}},
                                           TapCase{"a scrolled button's part below the window", {200, 95}, {"bar"}},
                                           TapCase{
                                               "a button cut by the window's top edge, inside", {280, 295}, {"edge"}},
                                           TapCase{"a button cut by the window's top edge, outside", {280, 305}, {}},
                                           TapCase{"the drag area presses nothing", {340, 200}, {}}),
                         [](const ::testing::TestParamInfo<TapCase>& i) { return "case" + std::to_string(i.index); });

// The finger ends at (105, 194), still inside "row", so the lift counts as a press.
TEST_F(ScrollViewTest, AFingerWithinTheSlopPressesTheButtonUnderIt) {
    drag({100, 200}, {5, -6}, 3);  // 7.8 points
    EXPECT_EQ(journal, (std::vector<std::string>{"row"}));
}

TEST_F(ScrollViewTest, AFingerPastTheSlopDragsAndPressesNothing) {
    drag({100, 200}, {0, 40}, 4);
    // The first step of 10 points already passes the slop, so that one move yields both the began
    // entry and the first moved entry.
    ASSERT_EQ(journal.size(), 6u);  // began, four moves, ended
    EXPECT_EQ(journal.front(), "drag-began@200") << "the drag starts where the finger went down";
    EXPECT_EQ(journal[1], "drag-moved@200");
    EXPECT_EQ(journal.back(), "drag-ended@200");
    EXPECT_FALSE(view->isDragging());
}

// (20, 150) is in the window but left of "row", which starts at x 80; (340, 200) is in the extra
// drag area; (500, 200) is in neither.
TEST_F(ScrollViewTest, DragsStartFromTheGapsAndTheDragAreaButNotOutside) {
    for (Vec2 from : {Vec2(20, 150), Vec2(340, 200)}) {
        journal.clear();
        drag(from, {0, 30}, 3);
        // front() on an empty vector is undefined, so the test must stop here if no drag was
        // heard.
        ASSERT_FALSE(journal.empty()) << from.x;
        EXPECT_EQ(journal.front(), "drag-began@" + std::to_string(int(from.y)));
    }
    journal.clear();
    drag({500, 200}, {0, 30}, 3);
    EXPECT_TRUE(journal.empty());
}

// With dragging off, the button's own bounds decide and not the slop: 40 points up ends at y 240,
// above the button's top at 220, while 12 points ends at 212, still on it.
TEST_F(ScrollViewTest, WithDragOffAFingerThatLeavesTheButtonPressesNothing) {
    view->setDragEnabled(false);
    drag({100, 200}, {0, 40}, 4);
    EXPECT_TRUE(journal.empty());
    drag({100, 200}, {0, 12}, 4);  // past the slop but still on the button
    EXPECT_EQ(journal, (std::vector<std::string>{"row"}));
}

// The view must forget the menu as soon as it is detached; no frame runs between the removal and
// the second count.
TEST_F(ScrollViewTest, MenusLeavingTheViewStopTakingTouches) {
    engine::Node* menu = view->getChildren().front();
    EXPECT_EQ(view->menuCount(), 1u);
    menu->removeFromParent();
    EXPECT_EQ(view->menuCount(), 0u);
    tap({100, 200});
    EXPECT_TRUE(journal.empty());
}

// The same view scrolling itself: it stands at y 100 and slides between 50 and 200, with a knob
// that runs from (10, 300) at the lowest end to (10, 0) at the highest.
class ScrollViewScrollTest : public ScrollViewTest {
protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        view->setPosition(0, 100);
        // The view may stand between 50 and 200. As the fling cases below show, lifting the finger
        // carries it on by 20 times the last step, over 0.2 seconds.
        view->setScrollRange(50, 200, 20, 0.2f);
        knob = engine::Node::create();
        // Deliberately off its track: for a view at 100 the knob would belong at y 200, so a knob
        // still at 280 shows that setKnob alone does not move it.
        knob->setPosition(10, 280);
        scene->addChild(knob);
        view->setKnob(knob, {10, 300}, {10, 0});
    }
    engine::Node* knob = nullptr;
};

TEST_F(ScrollViewScrollTest, TheViewFollowsTheFingerAndTheKnobFollowsTheView) {
    EXPECT_EQ(knob->getPosition(), Vec2(10, 280)) << "the knob stays put until the view scrolls";
    send(InputEvent::Type::TouchesBegan, {20, 150});
    send(InputEvent::Type::TouchesMoved, {20, 160});  // past the slop: the first move takes it all
    send(InputEvent::Type::TouchesMoved, {20, 190});
    frames(1);
    // All three events are handled in one frame and both moves count: 100 + 10 + 30 = 140.
    EXPECT_FLOAT_EQ(view->getPositionY(), 140);
    EXPECT_EQ(knob->getPosition(), Vec2(10, 120)) << "(140 - 50) / 150 of the way from 300 to 0";
    EXPECT_EQ(view->knobPosition(50), Vec2(10, 300));
    EXPECT_EQ(view->knobPosition(200), Vec2(10, 0));
    send(InputEvent::Type::TouchesEnded, {20, 190});
    frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"drag-began@150", "drag-moved@150", "drag-moved@150", "drag-ended@150"}))
        << "the handler hears the drag the view makes";
}

struct FlingCase {
    const char* name;
    // Must not be empty, since the finger is lifted at the last height.
    std::vector<float> moves;  // the finger's heights after going down at 150
    float heldAt;              // the view's height before the finger lifts
    float flungTo;             // and a fifth of a second after
};

void PrintTo(const FlingCase& c, std::ostream* os) { *os << c.name; }

class ScrollViewFlingTest : public ScrollViewScrollTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(ScrollViewFlingTest, MovesPastAnEndAreRefusedAndLiftingFlingsByTwentyTimesTheLastStep) {
    const FlingCase& c = GetParam();
    send(InputEvent::Type::TouchesBegan, {20, 150});
    for (float y : c.moves) send(InputEvent::Type::TouchesMoved, {20, y});
    frames(1);
    EXPECT_FLOAT_EQ(view->getPositionY(), c.heldAt);
    // Lifting at the height of the last move adds no step of its own, so the fling is measured
    // from the moves alone.
    send(InputEvent::Type::TouchesEnded, {20, c.moves.back()});
    frames(1);
    EXPECT_FALSE(view->isDragging());
    // With the frame before, 16 frames pass, a little over the 0.2 seconds of the fling at 60
    // frames a second.
    frames(15);
    EXPECT_FLOAT_EQ(view->getPositionY(), c.flungTo);
    EXPECT_EQ(knob->getPosition(), view->knobPosition(c.flungTo));
}

// The slow drag gives 100 + 10 + 10 + 2 = 122, and its last step of 2 flings it by 40 to 162. The
// quick one ends with a step of 30, which would add 600 and is cut at 200. In the refused case the
// view goes 110, stays, then gains 250 - 160 = 90 to reach 200; the fling down to 50 fits a last
// step between finger heights, 250 - 260 = -10, and not the view's own 90.
INSTANTIATE_TEST_SUITE_P(
    Drags, ScrollViewFlingTest,
    ::testing::Values(FlingCase{"a slow drag up, flung a little further", {160, 170, 172}, 122, 162},
                      FlingCase{"a quick drag up, flung to the top", {160, 190}, 140, 200},
                      FlingCase{"a drag down, flung to the bottom", {140, 110}, 60, 50},
                      // 100 + 110 = 210 is past the top: refused, and the next move counts from 160.
                      FlingCase{"a move past the top is refused whole", {160, 260, 250}, 200, 50},
                      FlingCase{"the top itself is in range", {160, 250}, 200, 200}),
    [](const ::testing::TestParamInfo<FlingCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(ScrollViewScrollTest, WithDragTurnedOffMidwayTheViewStopsAndIsNotFlung) {
    send(InputEvent::Type::TouchesBegan, {20, 150});
    send(InputEvent::Type::TouchesMoved, {20, 170});
    frames(1);
    ASSERT_FLOAT_EQ(view->getPositionY(), 120);
    // From here the finger still moves 20 points and lifts, yet the view must neither follow nor
    // be flung; 20 frames are enough for a fling to have shown.
    view->setDragEnabled(false);
    send(InputEvent::Type::TouchesMoved, {20, 190});
    send(InputEvent::Type::TouchesEnded, {20, 190});
    frames(20);
    EXPECT_FLOAT_EQ(view->getPositionY(), 120);
    EXPECT_EQ(knob->getPosition(), view->knobPosition(120));
}

TEST_F(ScrollViewScrollTest, AViewWithoutAHandlerStillScrolls) {
    view->setDragHandler(nullptr);
    drag({20, 150}, {0, 30}, 3);
    // Only a lower bound is checked, as the finger has lifted and the fling may already have
    // carried the view past the 130 it was dragged to.
    EXPECT_GT(view->getPositionY(), 100);
    EXPECT_TRUE(journal.empty());
}

// A veil over the left half of the screen with an OK button on it, a button under it and one
// beside it.
class ModalLayerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
        scene->addChild(menuAtOrigin({button("under", {100, 100}), button("beside", {700, 100})}));
        veil = engine::ModalLayer::create({0, 0, 0, 150});
        // Covers x 0..480, so "under" at x 100 is beneath the veil and "beside" at x 700 is clear
        // of it.
        veil->setContentSize({480, 640});
        veil->addChild(menuAtOrigin({button("ok", {240, 320})}));
        scene->addChild(veil, 10);
        frames(1);
    }
    void tap(Vec2 at) {
        send(InputEvent::Type::TouchesBegan, at);
        send(InputEvent::Type::TouchesEnded, at);
        frames(1);
    }
    engine::ModalLayer* veil = nullptr;
};

// The journal is not cleared between the taps, so the comparison also proves that the covered
// button stayed silent. Once the veil is removed, the same point presses "under" again.
TEST_F(ModalLayerTest, TheVeilTakesWhatItCoversAndItsOwnButtonsWork) {
    tap({100, 100});
    EXPECT_TRUE(journal.empty()) << "the button under the veil";
    tap({240, 320});
    tap({700, 100});
    EXPECT_EQ(journal, (std::vector<std::string>{"ok", "beside"}));
    veil->removeFromParent();
    tap({100, 100});
    EXPECT_EQ(journal.back(), "under");
}

// The veil stays in the scene here, so visibility alone decides whether it takes touches.
TEST_F(ModalLayerTest, AHiddenVeilTakesNothing) {
    veil->setVisible(false);
    tap({100, 100});
    EXPECT_EQ(journal, (std::vector<std::string>{"under"}));
}

}  // namespace
