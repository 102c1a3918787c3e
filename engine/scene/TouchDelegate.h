// The two ways to receive touches. Targeted delegates (menus) get one touch at a time and claim
// it by returning true from onTouchBegan; standard delegates (layers) get the sets of touches
// nobody swallowed.
#pragma once

#include <vector>

namespace engine {

class Touch;

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool onTouchBegan(Touch* /*touch*/) { return false; }
    virtual void onTouchMoved(Touch* /*touch*/) {}
    virtual void onTouchEnded(Touch* /*touch*/) {}
    virtual void onTouchCancelled(Touch* /*touch*/) {}
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& /*touches*/) {}
};

// Receives the Android back key (and its menu key).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Receives a keyboard's keys: Esc (Backspace, the browser's Back) and the play keys, and the
// mouse wheel. Each returns whether it handled the input; an escape nobody handles goes to the
// director's unhandled-escape handler.
class KeyboardDelegate {
public:
    virtual ~KeyboardDelegate() = default;
    virtual bool keyEscapeClicked() { return false; }
    // `key` is a lower-case character: '1', '2', '3', 'q', 'e', 'p'.
    virtual bool keyPressed(char /*key*/) { return false; }
    virtual bool wheelMoved(int /*notches*/) { return false; }
};

}  // namespace engine
