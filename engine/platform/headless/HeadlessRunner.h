// Runs the game without a window: fixed 1/60 s steps as fast as the CPU allows, input from a
// script, a JSON state dump at the end and where the script asks, and PNG screenshots drawn
// offscreen when it is given a renderer and an image writer (the platform's: the runner itself
// knows no picture library). Its clock moves one second per 60 steps: pinned by the caller, or
// else started at the real time.
//
// The state dump it writes is StateDump's (engine/scene/StateDump.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/headless/Script.h"
#include "engine/scene/StateDump.h"

namespace engine {

class Application;
class ImageWriter;
class Renderer;

struct HeadlessOptions {
    uint64_t frames = 600;
    std::string scriptFile;
    std::string dumpFile;
    std::string screenshotDir;
    uint64_t every = 0;  // with screenshotDir: a screenshot every N frames
};

class HeadlessRunner {
public:
    using StateProvider = StateDump::Provider;
    // Asked before every step for more input of that step (the built-in player's touches); the
    // events go the same way as the script's.
    using InputSource = std::function<void(uint64_t frame, std::vector<ScriptEvent>& out)>;

    explicit HeadlessRunner(HeadlessOptions options);
    // Reads the script file named in the options (none: nothing to read); false with a reason.
    bool loadScript(std::string& error);
    void setEvents(std::vector<ScriptEvent> events) { events_ = std::move(events); }
    void setInputSource(InputSource source) { inputSource_ = std::move(source); }
    // The renderer frames are drawn with when screenshots are wanted, and the writer that saves
    // them as PNG files (neither owned).
    void setScreenshots(Renderer* renderer, ImageWriter* writer) {
        screenshotRenderer_ = renderer;
        screenshotWriter_ = writer;
    }
    // Launches `app`, runs the frames, writes the dumps; returns the process exit code (1 when
    // a dump or screenshot could not be written).
    int run(Application& app);

    static void setStateProvider(StateProvider provider);
    static Value buildStateDump();
    static bool writeStateDump(const std::string& path);

private:
    void deliver(const ScriptEvent& e);
    void afterFrame(uint64_t frame);

    HeadlessOptions options_;
    std::vector<ScriptEvent> events_;
    size_t nextEvent_ = 0;
    std::vector<ScriptEvent> afterFrameEvents_;
    Renderer* screenshotRenderer_ = nullptr;
    ImageWriter* screenshotWriter_ = nullptr;
    InputSource inputSource_;
    bool failed_ = false;  // a dump or screenshot could not be written
};

}  // namespace engine
