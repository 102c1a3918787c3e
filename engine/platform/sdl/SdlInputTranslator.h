// Turns SDL events into the director's input events: the left mouse button is a finger (id 0),
// SDL touch events are fingers of their own (ids from 1), Esc and Backspace are the keyboard's
// escape (Android's back key, which SDL reports as AC_BACK, stays the back key), 1 2 3 Q E P are
// play keys, the wheel is the wheel, and minimising, hiding or losing focus is going to the
// background (restoring, showing or getting the focus back is coming back; each transition is
// reported once).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/Director.h"

namespace engine {

class SdlInputTranslator {
public:
    // The play key a keycode stands for ('1', 'q', ...), 0 for none.
    static char playKey(SDL_Keycode sym);
    // The events `e` stands for; `windowW` x `windowH` is the window size in the same pixels as
    // the mouse positions (touch positions come normalised and are scaled by it).
    std::vector<InputEvent> translate(const SDL_Event& e, int windowW, int windowH);
    bool isInBackground() const { return background_; }

private:
    int fingerId(SDL_FingerID finger);

    bool mouseDown_ = false;
    bool background_ = false;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> our touch id
    int nextFinger_ = 1;
};

}  // namespace engine
