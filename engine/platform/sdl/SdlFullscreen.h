// F11's fullscreen for the desktop window: the window covers its display without a border, and
// the next toggle gives back its size and place. A borderless window of the display's size is
// honoured by every window manager and also where none runs (a bare X server), where SDL's own
// fullscreen reports the display's size while the window keeps its old one.
#pragma once

#include <SDL.h>

namespace engine {

class SdlFullscreen {
public:
    explicit SdlFullscreen(SDL_Window* window) : window_(window) {}
    void toggle();
    bool isOn() const { return on_; }

private:
    SDL_Window* window_;
    bool on_ = false;
    SDL_Rect windowed_{};  // where the window was before it went fullscreen
};

}  // namespace engine
