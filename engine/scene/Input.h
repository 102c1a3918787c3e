// The input the engine takes in, in two forms: InputEvent, as a backend hands it to the
// director (positions in window pixels), and ScriptEvent, a timed event of a script or of the
// built-in player (positions in design points), which the headless runner turns into the first.
// The script text that ScriptEvent is read from is described in engine/platform/headless/Script.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// One input event as a backend or a script delivers it. Positions are window pixels.
struct InputEvent {
    enum class Type {
        TouchesBegan,
        TouchesMoved,
        TouchesEnded,
        TouchesCancelled,
        KeyBack,  // the Android back key
        KeyMenu,
        KeyEscape,  // Esc or Backspace of a keyboard, the browser's Back: see Director::setUnhandledEscapeHandler
        KeyPress,   // a play key of a keyboard, in `key`
        Wheel,      // the mouse wheel turned by `wheel` notches (positive away from the player)
        EnterBackground,
        EnterForeground
    };
    struct Point {
        int id;
        Vec2 pixel;
    };
    Type type;
    std::vector<Point> touches;
    char key = 0;   // KeyPress: the key as a lower-case character ('1', 'q', 'p')
    int wheel = 0;  // Wheel: notches
};

// One timed event of a script: what happens at step `frame` (see Script.h for the text form).
struct ScriptEvent {
    enum class Kind {
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        KeyBack,
        KeyMenu,
        KeyEscape,
        KeyPress,
        Wheel,
        Background,
        Foreground,
        DialogOk,
        DialogCancel,
        Dump,
        Screenshot,
        End
    };
    uint64_t frame = 0;
    Kind kind = Kind::End;
    Vec2 point;
    int touchId = 0;
    std::string path;
    int line = 0;
    char key = 0;   // KeyPress
    int wheel = 0;  // Wheel
};

}  // namespace engine
