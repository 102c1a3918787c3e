// The browser entry of Holdline. main() mounts the saves and returns; once IndexedDB has been
// read, start() boots the game as the desktop does (files, settings, the state dump), gives it
// the page's sound and hands it to the web runner. The page calls the other exports: the state
// dump (as JSON, for tests and tools), the back gesture, a pass when the tab is hidden, the
// page's cover (the hint to turn the phone) and the hand-over to another tab.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "WebAudioGate.h"
#include "WebRunner.h"
#include "WebSaves.h"
#include "app/Boot.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/StateDump.h"

namespace {

std::unique_ptr<GameApp> app;
web::WebRunner* runner = nullptr;
// What the page said before the runner existed (the saves are still being read).
bool covered = false;
bool handedOver = false;

// The page's query string, e.g. "?level=3&difficulty=1" opens that battle as --level does.
int queryNumber(const char* name) {
    // clang-format off
    return EM_ASM_INT({
        const v = new URLSearchParams(window.location.search).get(UTF8ToString($0));
        return v === null || isNaN(parseInt(v, 10)) ? -1 : parseInt(v, 10);
    }, name);
    // clang-format on
}

void start() {
    if (handedOver) return;  // another tab took over while this one was still loading
    Boot::openSaves("/assets", web::WebSaves::kDataDir, false);
    web::WebSaves::syncAfterEveryFlush();

    app = Boot::makeGame(queryNumber("level"), queryNumber("difficulty"), false);
    auto audio = std::make_unique<web::WebAudioGate>();
    web::WebAudioGate* gate = audio.get();
    engine::AudioEngine::getInstance().setBackend(std::move(audio));
    runner = new web::WebRunner();
    if (!runner->start(*app, gate)) {
        EM_ASM({ console.error("holdline: the game could not start in this browser"); });
        return;
    }
    if (covered) runner->setCovered(true);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* holdline_state_dump() {
    static std::string json;
    json = engine::toJson(engine::StateDump::build());
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void holdline_back() {
    if (runner) runner->queueBack();
}

EMSCRIPTEN_KEEPALIVE void holdline_pump() {
    if (runner) runner->pump();
}

EMSCRIPTEN_KEEPALIVE void holdline_set_covered(int on) {
    covered = on != 0;
    if (runner) runner->setCovered(covered);
}

EMSCRIPTEN_KEEPALIVE void holdline_hand_over() {
    handedOver = true;
    if (runner) runner->handOver();
}

}  // extern "C"

int main() {
    web::WebSaves::mount(&start);
    return 0;
}
