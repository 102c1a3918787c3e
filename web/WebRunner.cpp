#include "WebRunner.h"

#include <emscripten.h>

#include <algorithm>

#include "WebAudioGate.h"
#include "engine/base/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/PlatformCapabilities.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"

namespace web {

using engine::Director;
using engine::InputEvent;

WebRunner::WebRunner() = default;
WebRunner::~WebRunner() = default;

bool WebRunner::start(engine::Application& app, WebAudioGate* audio) {
    audio_ = audio;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log("web: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    // The page's style sheet sizes the canvas (letterboxed at 3:2). A 1 x 1 window never
    // matches that size, which is how SDL knows the size is the page's to give: it then follows
    // the canvas's CSS size and makes the drawing buffer that size times the pixel ratio.
    window_ = SDL_CreateWindow("Holdline", 0, 0, 1, 1, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::log("web: cannot open the canvas: %s", SDL_GetError());
        return false;
    }
    renderer_ = engine::SdlRenderer::createForWindow(window_, true);
    if (!renderer_) return false;
    // The tutorial's shade needs a custom blend function; WebGL has them, and tests read this line.
    engine::log("web: drawing with the SDL %s renderer, custom blending %s", renderer_->name().c_str(),
                renderer_->supportsCustomBlend() ? "on" : "off");

    Director& d = Director::getInstance();
    d.setRenderer(renderer_.get());
    // The tab is the player's to close; an escape that no screen takes leaves the page.
    engine::PlatformCapabilities::setCanExit(false);
    d.setUnhandledEscapeHandler([this] {
        escapeLeft_ = true;
        EM_ASM({
            if (window.holdlineLeave) window.holdlineLeave();
        });
    });
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) d.designView()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    if (!engine::AppLifecycle::launch(app)) {
        engine::log("web: the application did not launch");
        return false;
    }
    last_ = emscripten_get_now();
    emscripten_set_main_loop_arg(&WebRunner::frame, this, 0, false);
    return true;
}

void WebRunner::frame(void* self) { static_cast<WebRunner*>(self)->pass(false); }

void WebRunner::pump() {
    if (!handedOver_) pass(true);
}

void WebRunner::queueBack() {
    backPending_ = true;
    Director::getInstance().queueEvent({InputEvent::Type::KeyEscape, {}});
}

void WebRunner::setCovered(bool covered) {
    const bool was = inBackground();
    covered_ = covered;
    backgroundChanged(was);
}

void WebRunner::backgroundChanged(bool wasBackground) {
    if (wasBackground == inBackground()) return;
    Director::getInstance().queueEvent(
        {inBackground() ? InputEvent::Type::EnterBackground : InputEvent::Type::EnterForeground, {}});
}

void WebRunner::handOver() {
    if (handedOver_) return;
    const bool was = inBackground();
    covered_ = true;
    backgroundChanged(was);
    pass(true);  // the background reaches the game, which saves; the pass flushes
    engine::SettingsStore::getInstance().flush();
    handedOver_ = true;
    emscripten_cancel_main_loop();
}

void WebRunner::pass(bool forceStep) {
    Director& d = Director::getInstance();
    engine::DesignView& view = *d.designView();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            const Uint8 w = e.window.event;
            if (w == SDL_WINDOWEVENT_SIZE_CHANGED || w == SDL_WINDOWEVENT_RESIZED) {
                int width = 0, height = 0;
                SDL_GetWindowSize(window_, &width, &height);
                if (width > 0 && height > 0) view.setFrameSize(static_cast<float>(width), static_cast<float>(height));
            }
            // Only the tab's visibility is the background; a page loses focus far too easily.
            if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_FOCUS_GAINED ||
                w == SDL_WINDOWEVENT_MINIMIZED || w == SDL_WINDOWEVENT_RESTORED)
                continue;
        }
        if (e.type == SDL_QUIT) continue;  // a page is closed by the browser, not by the game
        const engine::Size size = view.getFrameSize();
        for (const InputEvent& ev : input_.translate(e, static_cast<int>(size.width), static_cast<int>(size.height))) {
            // The tab's own coming and going counts together with the page's cover.
            if (ev.type == InputEvent::Type::EnterBackground || ev.type == InputEvent::Type::EnterForeground) {
                const bool was = inBackground();
                hidden_ = ev.type == InputEvent::Type::EnterBackground;
                backgroundChanged(was);
                continue;
            }
            if (audio_ && (ev.type == InputEvent::Type::TouchesBegan || ev.type == InputEvent::Type::KeyEscape))
                audio_->unlock();
            d.queueEvent(ev);
        }
    }

    const double now = emscripten_get_now();
    accumulated_ += (now - last_) / 1000.0;
    last_ = now;
    const double step = Director::kFixedStep;
    // A hair of tolerance so 60 steps of 1/60 s of real time make 60 steps, not 59.
    int steps = static_cast<int>((accumulated_ + step * 1e-6) / step);
    if (steps > kMaxCatchUp) {
        steps = kMaxCatchUp;
        accumulated_ = 0;  // a long stall (a hidden tab) is dropped, not replayed
    } else {
        accumulated_ = std::max(0.0, accumulated_ - steps * step);
    }
    if (forceStep && steps == 0) steps = 1;
    for (int i = 0; i < steps && !d.hasEnded(); ++i) d.mainLoopStep(Director::kFixedStep, i == steps - 1);
    if (steps > 0 && d.isAnimating()) renderer_->present();
    if (backPending_ && steps > 0) {
        // The step took the back gesture: a screen used it unless it left the page.
        backPending_ = false;
        if (!escapeLeft_)
            EM_ASM({
                if (window.holdlineKeepBack) window.holdlineKeepBack();
            });
    }
    escapeLeft_ = false;
    dialog_.showPending();
    // A page can be closed or reloaded at any moment with no time left to write, so changed
    // settings are flushed (and so reach IndexedDB) within half a second, not only when the
    // tab goes to the background.
    stepsSinceFlush_ += steps;
    if (forceStep || stepsSinceFlush_ >= kFlushEvery) {
        stepsSinceFlush_ = 0;
        engine::SettingsStore::getInstance().flush();
    }
    if (d.hasEnded()) {
        // The game's own exit: stop the loop, keep the last picture and let the page say so.
        emscripten_cancel_main_loop();
        engine::AppLifecycle::shutdown();
        EM_ASM({
            if (Module.onGameEnded) Module.onGameEnded();
        });
    }
}

}  // namespace web
