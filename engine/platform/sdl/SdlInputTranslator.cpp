/*
 * Maps one SDL event at a time to at most one input event; an empty result means the event is of
 * no interest. What an event yields depends on those before it: the held mouse button, the fingers
 * now down and the background flag persist between calls, so events must arrive in order and
 * through the same object.
 */
#include "engine/platform/sdl/SdlInputTranslator.h"

namespace engine {

// Keypad digits give the same characters as the main row. The 0 for other keys reads as false in
// translate, which then reports nothing.
char SdlInputTranslator::playKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_1:
        case SDLK_KP_1:
            return '1';
        case SDLK_2:
        case SDLK_KP_2:
            return '2';
        case SDLK_3:
        case SDLK_KP_3:
            return '3';
        case SDLK_q:
            return 'q';
        case SDLK_e:
            return 'e';
        case SDLK_p:
            return 'p';
        default:
            return 0;
    }
}

int SdlInputTranslator::fingerId(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // Ids are handed out in order of first contact, so a finger keeps its small number however
    // large SDL's own id is.
    const int id = nextFinger_++;
    fingers_[finger] = id;
    return id;
}

std::vector<InputEvent> SdlInputTranslator::translate(const SDL_Event& e, int windowW, int windowH) {
    using T = InputEvent::Type;
    std::vector<InputEvent> out;
    auto pixel = [](int x, int y) { return Vec2(static_cast<float>(x), static_cast<float>(y)); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events SDL makes up from touches are already fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            out.push_back({T::TouchesBegan, {{0, pixel(e.button.x, e.button.y)}}});
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held; plain hovering is no touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back({T::TouchesMoved, {{0, pixel(e.motion.x, e.motion.y)}}});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is dropped, so every TouchesEnded from the mouse
            // follows its TouchesBegan.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            out.push_back({T::TouchesEnded, {{0, pixel(e.button.x, e.button.y)}}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool known = fingers_.count(e.tfinger.fingerId) != 0;
            if (e.type != SDL_FINGERDOWN && !known) break;  // a finger we never saw go down
            // A second press of a finger already down would begin the same touch twice.
            if (e.type == SDL_FINGERDOWN && known) break;
            const int id = fingerId(e.tfinger.fingerId);
            const Vec2 p{e.tfinger.x * windowW, e.tfinger.y * windowH};
            const T type = e.type == SDL_FINGERDOWN ? T::TouchesBegan
                           : e.type == SDL_FINGERUP ? T::TouchesEnded
                                                    : T::TouchesMoved;
            // The id was read above, before this erase; the other way round, fingerId would hand
            // the lifted finger a new number.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            // Numbering restarts only when no finger is left, so an id is not reused while others
            // are held: with 1 and 2 down, lifting 1 and touching again gives 3, and after all are
            // up the next is 1 again.
            if (fingers_.empty()) nextFinger_ = 1;
            out.push_back({type, {{id, p}}});
            break;
        }
        case SDL_KEYDOWN: {
            // A held key makes SDL repeat the key-down; only the first one counts.
            if (e.key.repeat) break;
            const SDL_Keycode sym = e.key.keysym.sym;
            if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE)
                out.push_back({T::KeyEscape, {}});
            else if (sym == SDLK_AC_BACK)  // what SDL makes of Android's back key
                out.push_back({T::KeyBack, {}});
            else if (sym == SDLK_MENU)
                out.push_back({T::KeyMenu, {}});
            else if (const char k = playKey(sym))
                out.push_back({T::KeyPress, {}, k});
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A zero y is a purely horizontal scroll, which has no notches to report.
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
            // With flipped ("natural") scrolling SDL reports the opposite sign, so negating it
            // restores the usual direction: a flipped y of -2 becomes 2.
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            out.push_back({T::Wheel, {}, 0, notches});
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Minimising can bring several of these events in a row; background_ lets the
                    // first through and swallows the others.
                    if (!background_) out.push_back({T::EnterBackground, {}});
                    background_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // A window that is shown or gains focus at startup reports nothing, because
                    // background_ starts out false.
                    if (background_) out.push_back({T::EnterForeground, {}});
                    background_ = false;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return out;
}

}  // namespace engine
