// The headless runner's script: one timed event a line, "FRAME KIND ARGS", '#' starts a comment.
//   120 touch-begin X Y [ID]    a finger goes down at design point (X, Y) (ID defaults to 0)
//   121 touch-move X Y [ID]
//   122 touch-end X Y [ID]
//   123 touch-cancel X Y [ID]   the system took the finger away
//   130 tap X Y                 touch-begin at this frame, touch-end at the next
//   300 key back                the Android back key (also: key menu)
//   301 key escape              a keyboard's Esc (or the browser's Back)
//   302 key q                   a play key: 1, 2, 3 (skills), q, e (guns), p (pause)
//   303 wheel -1                the mouse wheel, in notches (positive away from the player)
//   310 background              the app goes to the background; "foreground" brings it back
//   320 dialog ok               answers the open two-button dialog (ok or cancel)
//   400 dump state.json         writes the state dump after this frame
//   500 screenshot s.png        writes a screenshot after this frame
//   900 end                     ends the director
// Frames count from 1 (the first step). Events of one frame run in file order.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Input.h"

namespace engine {

class Script {
public:
    // Parses a script text; a bad line makes the whole script fail with its line number in `error`.
    static bool parse(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
};

}  // namespace engine
