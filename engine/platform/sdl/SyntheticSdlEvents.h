// SDL events made up from a file and pushed into SDL's own queue, so a windowed session can be
// driven without a person (tests of the window's input path, recordings made on a machine
// without a mouse). One event a line, "STEP KIND ARGS", '#' starts a comment:
//   120 mouse-down X Y      the left button goes down at window pixel (X, Y)
//   121 mouse-move X Y      the mouse moves (with the button held: a finger drag)
//   122 mouse-up X Y
//   300 key escape          a key goes down and up (escape, backspace, menu, f11, 1, 2, 3, q, e, p)
//   310 wheel -1            the mouse wheel turns by that many notches (positive: away from you)
//   320 resize 1200 600     the window is resized to that size (what dragging its border does)
//   400 minimize            the window is minimised; "restore" brings it back
//   900 quit                the window is closed
// An event is pushed before the first pass of the window loop that has run STEP steps.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SyntheticSdlEvents {
public:
    // Parses the text; false with the bad line's number in `error`.
    bool parse(const std::string& text, std::string& error);
    // Pushes every event due once `steps` steps have run.
    void pushDue(uint64_t steps, SDL_Window* window);
    bool empty() const { return next_ >= events_.size(); }
    // The key a script names, SDLK_UNKNOWN for a name it does not know.
    static SDL_Keycode keycode(const std::string& name);

private:
    struct Timed {
        uint64_t step;
        std::string kind;
        int x = 0, y = 0;
        std::string key;
    };
    std::vector<Timed> events_;
    size_t next_ = 0;
};

}  // namespace engine
