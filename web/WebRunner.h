// Runs the game in a page: SDL's emscripten video on the page's canvas, drawing with the
// GLES2 renderer over WebGL, one pass per animation frame of the browser. A pass takes SDL's
// events, runs the fixed 1/60 s director steps that real time says are due (at most
// kMaxCatchUp) and draws only the last of them, since only that one is ever seen.
//
// The page is a phone's screen: mouse and touch are the finger; Esc, Backspace and the
// browser's back gesture are the escape key, which the game's screens take where they have a use
// for it (a battle pauses); one that no screen takes leaves the page, as Back does anywhere
// else. The game cannot close the tab, so its screens offer no way to exit; and the tab going hidden is the background
// (focus moving to another element or window is not). The first touch or key opens the sound.
// Changed settings are flushed every half second, since a page gets no warning before it goes.
// A cover of the page (the turn-your-phone hint) is a background too, and a tab that hands the
// game to another tab stops for good.
#pragma once

#include <SDL.h>

#include <memory>

#include "WebDialog.h"
#include "engine/platform/sdl/SdlInputTranslator.h"

namespace engine {
class Application;
class SdlRenderer;
}  // namespace engine

namespace web {

class WebAudioGate;

class WebRunner {
public:
    static constexpr int kMaxCatchUp = 5;
    // Steps between two flushes of the settings store (a flush with nothing changed is free).
    static constexpr int kFlushEvery = 30;
    WebRunner();
    ~WebRunner();
    // Opens the canvas, launches `app` and hands the loop to the browser; false when the
    // canvas or the renderer could not be had. `audio` (not owned) is unlocked at the first input.
    bool start(engine::Application& app, WebAudioGate* audio);
    // One pass now, with at least one step (the page calls it when the tab is hidden, since
    // hidden tabs get no animation frames and the background must still be noticed).
    void pump();
    // The browser's back gesture: an escape; when a screen takes it, the page keeps its own
    // history entry in front again, so the next Back comes to the game too.
    void queueBack();
    // Something of the page hides the game (the hint to turn a phone held upright): to the
    // game that is the background, as a hidden tab is, and it comes back when both are gone.
    void setCovered(bool covered);
    // Another tab takes over: the game goes to the background (which saves), the settings are
    // flushed and the loop stops for good, so this tab never writes the saves again.
    void handOver();
    bool handedOver() const { return handedOver_; }

private:
    static void frame(void* self);
    void pass(bool forceStep);
    // Queues the background or foreground when hidden-or-covered changes.
    void backgroundChanged(bool wasBackground);
    bool inBackground() const { return hidden_ || covered_; }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::SdlInputTranslator input_;
    WebDialog dialog_;
    WebAudioGate* audio_ = nullptr;
    double accumulated_ = 0;
    double last_ = 0;
    int stepsSinceFlush_ = 0;
    bool backPending_ = false;  // a back gesture queued as an escape, not yet handled
    bool escapeLeft_ = false;   // an escape no screen took: the page is leaving
    bool hidden_ = false;       // the tab, as SDL reports it
    bool covered_ = false;      // the page's own cover
    bool handedOver_ = false;
};

}  // namespace web
