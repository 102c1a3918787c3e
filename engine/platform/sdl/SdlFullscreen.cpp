/*
 * Swaps a window between its own rectangle, kept in windowed_, and its display's bounds; on_ picks
 * the direction.
 */
#include "engine/platform/sdl/SdlFullscreen.h"

namespace engine {

void SdlFullscreen::toggle() {
    if (!on_) {
        SDL_Rect display{};
        const int index = SDL_GetWindowDisplayIndex(window_);
        // Both display queries precede any change, so a failure leaves the window and on_
        // untouched.
        if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0 || display.w <= 0 || display.h <= 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        on_ = true;
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        on_ = false;
    }
}

}  // namespace engine
