#include "engine/platform/sdl/SdlWindowRunner.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/sdl/SdlFullscreen.h"
#include "engine/platform/sdl/SdlImageWriter.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "engine/platform/sdl/SdlMessageBox.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SyntheticSdlEvents.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {
// A window of any shape shows the whole picture at its shape, with bars; a phone stretches it
// over the screen, as the game was made for.
#if defined(__ANDROID__)
constexpr bool kKeepShape = false;
#else
constexpr bool kKeepShape = true;
#endif
}  // namespace

// With a step of 1/60 s, 0.04 s gives 2 steps and leaves about 0.0067 s for the next call. With a
// cap of 5, 0.2 s would be 12 steps: 5 are returned and the whole accumulator is emptied, so the
// backlog is not carried over.
int SdlWindowRunner::dueSteps(double& accumulated, double step, int cap) {
    // A hair of tolerance so 60 steps of 1/60 s of real time make 60 steps, not 59.
    int n = static_cast<int>((accumulated + step * 1e-6) / step);
    if (n > cap) {
        accumulated = 0;
        return cap;
    }
    accumulated -= n * step;
    // The tolerance can grant a step a hair early, which would leave a tiny negative remainder.
    if (accumulated < 0) accumulated = 0;
    return n;
}

int SdlWindowRunner::run(Application& app) {
    // A bad events file is refused before anything opens.
    SyntheticSdlEvents synthetic;
    if (std::string error; !synthetic.parse(options_.syntheticEvents, error)) {
        log("window: synthetic events: %s", error.c_str());
        return 2;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("window: cannot start SDL video: %s", SDL_GetError());
        return 1;
    }
    // Without a display SDL quietly falls back to a driver that shows nothing; a window nobody
    // can see would run for ever, so say so and stop unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        std::fprintf(stderr,
                     "holdline: no display to open a window on; run with --headless (./run alone plays a demo)\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow("Holdline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                          options_.height, flags);
    if (!window) {
        log("window: cannot open the window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SdlFullscreen fullscreen(window);
    if (options_.fullscreen) fullscreen.toggle();
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createForWindow(window, options_.vsync);
    // Every way out frees in this order: the director lets go of the renderer, the renderer
    // goes, then the window it draws into, then SDL.
    struct Teardown {
        std::unique_ptr<SdlRenderer>& renderer;
        SDL_Window* window;
        ~Teardown() {
            Director::getInstance().setRenderer(nullptr);
            renderer.reset();
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
    } teardown{renderer, window};
    if (!renderer) return 1;
    log("window: drawing with the SDL %s renderer", renderer->name().c_str());

    Director& d = Director::getInstance();
    DesignView& view = *d.designView();
    view.setLetterboxed(kKeepShape);
    auto syncViewSize = [&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) view.setFrameSize(static_cast<float>(w), static_cast<float>(h));
    };
    syncViewSize();
    d.setRenderer(renderer.get());
    SdlMessageBox messageBox(window);
    SdlInputTranslator input;

    bool screenshotFailed = false;
    SdlImageWriter pictures;
    if (!options_.screenshotDir.empty() && options_.every > 0) {
        std::error_code ec;
        std::filesystem::create_directories(options_.screenshotDir, ec);
        // The frame is still in the back buffer here: it is shown after the steps.
        d.setAfterFrameHook([&] {
            const uint64_t frame = d.getTotalFrames();
            if (frame % options_.every != 0) return;
            char name[64];
            std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
            if (!pictures.writeFrame(*renderer, (std::filesystem::path(options_.screenshotDir) / name).string()))
                screenshotFailed = true;
        });
    }

    int code = 0;
    if (!AppLifecycle::launch(app)) {
        log("window: the application did not launch");
        code = 1;
    }
    const double step = Director::kFixedStep;
    double accumulated = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (code == 0 && !d.hasEnded()) {
        synthetic.pushDue(d.getSteps(), window);
        syncViewSize();  // every pass: fullscreen does not always say so with an event
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                SettingsStore::getInstance().flush();
                d.end();
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                fullscreen.toggle();
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                syncViewSize();
            }
            const Size frame = view.getFrameSize();
            for (const InputEvent& ev :
                 input.translate(e, static_cast<int>(frame.width), static_cast<int>(frame.height)))
                d.queueEvent(ev);
        }
        if (d.hasEnded()) break;
        messageBox.showPending();

        const Uint64 now = SDL_GetPerformanceCounter();
        accumulated += (now - last) / frequency;
        last = now;
        const int steps = dueSteps(accumulated, step, kMaxCatchUp);
        for (int i = 0; i < steps && !d.hasEnded(); ++i) d.mainLoopStep(Director::kFixedStep);
        if (!d.isAnimating())
            SDL_WaitEventTimeout(nullptr, 50);  // in the background: idle until something happens
        else if (steps > 0)
            renderer->present();
        else
            SDL_Delay(1);
    }

    d.setAfterFrameHook(nullptr);
    AppLifecycle::shutdown();
    view.setFrameSize(960, 640);
    view.setLetterboxed(false);
    // A picture that could not be written fails the run, so a caller never trusts a missing one.
    return code == 0 && screenshotFailed ? 1 : code;
}

}  // namespace engine
