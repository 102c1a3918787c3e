// The desktop window's input translation, fixed-step pacing and message box.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/NativeDialog.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "engine/platform/sdl/SdlMessageBox.h"
#include "engine/platform/sdl/SdlWindowRunner.h"

using namespace engine;
using T = InputEvent::Type;

namespace {

// Checks how SDL events become the engine's input events, how many fixed steps a stretch of time
// yields, and how a dialog request is answered when there is no display. Small builders make
// zero-filled SDL events, and a table pairs sequences of them with the engine events wanted. One
// parameterised test feeds a whole sequence through a single translator, because an event's
// meaning can depend on earlier ones, such as a held button or a finger already down. The pacing
// and message box tests stand apart from the table.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// The event's button state stays zero, so only an earlier button-down can tell a drag from
// hovering.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// x and y are fractions of the window, as SDL reports touches, not pixels: (0.5, 0.25) in a 960 x
// 640 window is pixel (480, 160).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// A flipped wheel keeps the sign of y and is marked only by its direction, so wheel(1, true) has
// to come out as -1.
SDL_Event wheel(int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// One expected event: type, for touches the id and pixel, for keys the character, for the wheel its notches.
struct Want {
    T type;
    // -1 means the event must carry no touches; 0 is the mouse, so it can't serve as the empty
    // value.
    int id = -1;
    float x = 0, y = 0;
    char key = 0;
    int wheel = 0;
};

struct InputCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Want> want;
};

// gtest finds this by argument lookup, so it must stay in InputCase's namespace; failures then
// show the case's name instead of its raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

// Fingers are numbered from 1 in the order they go down, leaving 0 to the mouse: SDL's ids 77 and
// 78 become 1 and 2, and each keeps its number until it lifts, even after the other has gone. A
// row with an empty second list demands that nothing at all is reported.
const std::vector<InputCase> kInputCases = {
    {"left mouse drag is finger 0",
     {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 25), mouseButton(SDL_MOUSEBUTTONUP, 16, 26)},
     {{T::TouchesBegan, 0, 10, 20}, {T::TouchesMoved, 0, 15, 25}, {T::TouchesEnded, 0, 16, 26}}},
    {"hovering and other buttons are not touches",
     {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
      mouseButton(SDL_MOUSEBUTTONUP, 1, 1)},
     {}},
    {"mouse events made up from touches are ignored",
     {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), mouseMotion(2, 2, SDL_TOUCH_MOUSEID)},
     {}},
    {"two fingers keep their own ids, scaled to the window",
     {finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f),
      finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f), finger(SDL_FINGERUP, 78, 0.1f, 0.2f),
      finger(SDL_FINGERUP, 77, 0.6f, 0.5f)},
     {{T::TouchesBegan, 1, 480, 160},
      {T::TouchesBegan, 2, 96, 64},
      {T::TouchesMoved, 1, 576, 160},
      {T::TouchesEnded, 2, 96, 128},
      {T::TouchesEnded, 1, 576, 320}}},
    {"a finger never seen going down is ignored",
     {finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
     {}},
    {"escape and backspace are the keyboard's escape, Android's back key stays the back key, repeats are nothing",
     {key(SDLK_ESCAPE), key(SDLK_BACKSPACE), key(SDLK_ESCAPE, true), key(SDLK_a), key(SDLK_AC_BACK)},
     {{T::KeyEscape}, {T::KeyEscape}, {T::KeyBack}}},
    {"the play keys carry their character, the keypad's digits too",
     {key(SDLK_1), key(SDLK_KP_2), key(SDLK_3), key(SDLK_q), key(SDLK_e), key(SDLK_p), key(SDLK_4), key(SDLK_q, true)},
     {{T::KeyPress, -1, 0, 0, '1'},
      {T::KeyPress, -1, 0, 0, '2'},
      {T::KeyPress, -1, 0, 0, '3'},
      {T::KeyPress, -1, 0, 0, 'q'},
      {T::KeyPress, -1, 0, 0, 'e'},
      {T::KeyPress, -1, 0, 0, 'p'}}},
    {"the wheel counts notches away from the player, a flipped wheel the other way",
     {wheel(2), wheel(-1), wheel(1, true), wheel(0)},
     {{T::Wheel, -1, 0, 0, 0, 2}, {T::Wheel, -1, 0, 0, 0, -1}, {T::Wheel, -1, 0, 0, 0, -1}}},
    {"minimise then restore",
     {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
     {{T::EnterBackground}, {T::EnterForeground}}},
    {"focus loss and minimise go to the background once, coming back once",
     {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
      window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {{T::EnterBackground}, {T::EnterForeground}}},
    {"hidden then shown again",
     {window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)},
     {{T::EnterBackground}, {T::EnterForeground}}},
    {"gaining focus while in front is nothing",
     {window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_RESTORED)},
     {}},
};

class RenderWindowInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(RenderWindowInputTest, TranslatesToDirectorEvents) {
    const InputCase& c = GetParam();
    // A fresh translator for each case, so a button or finger left down in one row can't affect
    // the next.
    SdlInputTranslator input;
    std::vector<InputEvent> got;
    for (const SDL_Event& e : c.events)
        for (const InputEvent& ev : input.translate(e, 960, 640)) got.push_back(ev);
    // Must stop the test on a mismatch, since the loop below indexes the wanted list by the size
    // of the received one.
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, c.want[i].type) << i;
        // Compared for every type, so a touch or background event must leave the key and wheel at
        // zero too.
        EXPECT_EQ(got[i].key, c.want[i].key) << i;
        EXPECT_EQ(got[i].wheel, c.want[i].wheel) << i;
        if (c.want[i].id < 0) {
            EXPECT_TRUE(got[i].touches.empty()) << i;
            continue;
        }
        // Stops here if there is no touch, before touches[0] is read.
        ASSERT_EQ(got[i].touches.size(), 1u) << i;
        EXPECT_EQ(got[i].touches[0].id, c.want[i].id) << i;
        EXPECT_FLOAT_EQ(got[i].touches[0].pixel.x, c.want[i].x) << i;
        EXPECT_FLOAT_EQ(got[i].touches[0].pixel.y, c.want[i].y) << i;
    }
}

// gtest allows only letters, digits and underscores in these names and needs them unique, so two
// case names must not differ in punctuation alone. "minimise then restore" becomes
// "minimise_then_restore".
INSTANTIATE_TEST_SUITE_P(Events, RenderWindowInputTest, ::testing::ValuesIn(kInputCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(RenderWindowPacingTest, RunsTheStepsRealTimeMakesDue) {
    const double step = 1.0 / 60.0;
    struct Case {
        double accumulated;
        int steps;
        double left;
    };
    // Whole steps are taken out and the fraction stays: 2.5 steps of time run 2 and leave half a
    // step. One second holds 60 steps, but the cap of 5 applies and nothing is left over, so the
    // other 55 are not caught up later.
    const Case cases[] = {
        {0.0, 0, 0.0}, {step * 0.5, 0, step * 0.5}, {step, 1, 0.0}, {step * 2.5, 2, step * 0.5}, {step * 5, 5, 0.0},
        {1.0, 5, 0.0},  // a long stall: capped, the rest dropped
    };
    for (const Case& c : cases) {
        // dueSteps() changes its first argument to the time left over, so it gets a copy that can
        // be checked afterwards.
        double acc = c.accumulated;
        EXPECT_EQ(SdlWindowRunner::dueSteps(acc, step, 5), c.steps) << c.accumulated;
        EXPECT_NEAR(acc, c.left, 1e-9) << c.accumulated;
    }
    // A second of real time in 60 slices of a 60th makes exactly 60 steps.
    double acc = 0;
    int total = 0;
    for (int i = 0; i < 60; ++i) {
        // The remainder carries over from slice to slice, so a slice that rounding leaves just
        // short of a step must not lose that step.
        acc += 1.0 / 60.0;
        total += SdlWindowRunner::dueSteps(acc, step, 5);
    }
    EXPECT_EQ(total, 60);
}

TEST(RenderWindowMessageBoxTest, OpeningRecordsTheDialogAndAnAnswerRunsOneCallback) {
    // With a display, showPending() would open a real box and block the run.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a real box would wait for a click";
    int ok = 0, cancel = 0;
    {
        SdlMessageBox box(nullptr);
        NativeDialog::show(
            "Quit?", "Really?", [&] { ++ok; }, [&] { ++cancel; });
        EXPECT_TRUE(box.hasPending());
        EXPECT_TRUE(NativeDialog::isOpen());
        EXPECT_EQ(ok + cancel, 0);  // nothing runs inside show()
        // Without a display no box can appear: it answers cancel rather than hang the game.
        box.showPending();
        EXPECT_FALSE(box.hasPending());
    }
    // Checked after the box has been destroyed, so neither the answered dialog nor the box's end
    // may leave one marked as open.
    EXPECT_FALSE(NativeDialog::isOpen());
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(cancel, 1);
}

}  // namespace
