// The desktop's two-button dialog: a real SDL message box over the window. Opening the dialog
// only records it; the window loop shows it between frames (showPending) so the answer's
// callback runs on the main thread outside the game code that opened it.
#pragma once

#include <SDL.h>

#include <string>

namespace engine {

class SdlMessageBox {
public:
    // Becomes the presenter of NativeDialog, with `window` as the parent of the boxes.
    explicit SdlMessageBox(SDL_Window* window);
    ~SdlMessageBox();
    // Shows the recorded dialog, if any, waits for a button and answers the dialog with it.
    void showPending();
    bool hasPending() const { return pending_; }

private:
    SDL_Window* window_;
    bool pending_ = false;
    std::string title_, message_;
};

}  // namespace engine
