/*
 * Turns script text into a list ordered by step, then feeds it to SDL as the window loop advances.
 * parse comes first: it checks each line, appends to the list and sorts it. pushDue then walks the
 * list with a cursor that only moves forward. A resize acts on the window itself; the other kinds
 * become events in SDL's queue. Both methods look keys up through keycode, so a key that parses is
 * one that can be pushed.
 */
#include "engine/platform/sdl/SyntheticSdlEvents.h"

#include <algorithm>
#include <sstream>

namespace engine {

SDL_Keycode SyntheticSdlEvents::keycode(const std::string& name) {
    static const std::pair<const char*, SDL_Keycode> kKeys[] = {
        {"escape", SDLK_ESCAPE}, {"backspace", SDLK_BACKSPACE},
        {"menu", SDLK_MENU},     {"f11", SDLK_F11},
        {"1", SDLK_1},           {"2", SDLK_2},
        {"3", SDLK_3},           {"q", SDLK_q},
        {"e", SDLK_e},           {"p", SDLK_p},
    };
    for (const auto& [n, code] : kKeys)
        if (name == n) return code;
    return SDLK_UNKNOWN;
}

bool SyntheticSdlEvents::parse(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        Timed t;
        if (!(in >> t.step)) {
            std::string rest;
            // No word left means a blank or comment-only line, which is skipped but still counted,
            // so the number in an error matches the text.
            if (std::istringstream(line) >> rest)
                return error = "line " + std::to_string(number) + ": expected a step", false;
            continue;
        }
        in >> t.kind;
        // pushDue checks no arguments itself, so bad ones are refused here: a wheel turn of 0, a
        // key that keycode lacks, a resize to 0 or beyond 16384.
        bool ok = true;
        if (t.kind == "mouse-down" || t.kind == "mouse-move" || t.kind == "mouse-up")
            ok = static_cast<bool>(in >> t.x >> t.y);
        else if (t.kind == "key")
            ok = (in >> t.key) && keycode(t.key) != SDLK_UNKNOWN;
        else if (t.kind == "wheel")
            ok = (in >> t.y) && t.y != 0;
        else if (t.kind == "resize")
            ok = (in >> t.x >> t.y) && t.x > 0 && t.y > 0 && t.x <= 16384 && t.y <= 16384;
        else
            ok = t.kind == "minimize" || t.kind == "restore" || t.kind == "quit";
        if (!ok) return error = "line " + std::to_string(number) + ": cannot read \"" + t.kind + "\"", false;
        events_.push_back(t);
    }
    // pushDue stops at the first event not yet due, so the list must be in step order. The stable
    // sort keeps the written order within a step: a press and release both at 120 stay in that
    // order.
    std::stable_sort(events_.begin(), events_.end(), [](const Timed& a, const Timed& b) { return a.step < b.step; });
    return true;
}

void SyntheticSdlEvents::pushDue(uint64_t steps, SDL_Window* window) {
    const Uint32 windowId = SDL_GetWindowID(window);
    // The loop may run several steps between calls: going from 118 to 123 pushes the events of
    // 120, 121 and 122 together. next_ keeps its place, so none is pushed twice.
    for (; next_ < events_.size() && events_[next_].step <= steps; ++next_) {
        const Timed& t = events_[next_];
        SDL_Event e{};
        if (t.kind == "mouse-down" || t.kind == "mouse-up") {
            e.type = t.kind == "mouse-down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = windowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = t.kind == "mouse-down" ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = t.x;
            e.button.y = t.y;
            SDL_PushEvent(&e);
        } else if (t.kind == "mouse-move") {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = windowId;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = t.x;
            e.motion.y = t.y;
            SDL_PushEvent(&e);
        } else if (t.kind == "key") {
            const SDL_Keycode code = keycode(t.key);
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                // Zeroing leaves key.repeat at 0, which the window loop requires before it takes
                // F11 as a press.
                e = SDL_Event{};
                e.type = type;
                e.key.windowID = windowId;
                e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.sym = code;
                e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
                SDL_PushEvent(&e);
            }
        } else if (t.kind == "wheel") {
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = windowId;
            e.wheel.y = t.y;
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            SDL_PushEvent(&e);
        } else if (t.kind == "resize") {
            // What a person dragging the window's border does; the window manager's answer
            // (SDL's size-changed event) follows from SDL itself.
            SDL_SetWindowSize(window, t.x, t.y);
        } else if (t.kind == "minimize" || t.kind == "restore") {
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = windowId;
            e.window.event = t.kind == "minimize" ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
            SDL_PushEvent(&e);
        } else {
            // Only "quit" gets here, as parse admits no other kind.
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }
}

}  // namespace engine
