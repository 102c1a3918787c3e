// Runs the game in a desktop window: resizable, 960 x 640 by default, F11 toggles fullscreen,
// vsync. Real time is accumulated and as many fixed 1/60 s director steps run as are due (at
// most kMaxCatchUp per pass, so a stall does not snowball), then the frame is shown. Closing
// the window flushes the settings store and ends the director.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Application;

struct WindowOptions {
    int width = 960, height = 640;
    bool fullscreen = false;
    bool vsync = true;
    std::string screenshotDir;  // with every > 0: a PNG of every N-th frame
    uint64_t every = 0;
    std::string syntheticEvents;  // text of SDL events to push at given steps (SyntheticSdlEvents.h)
};

class SdlWindowRunner {
public:
    static constexpr int kMaxCatchUp = 5;
    explicit SdlWindowRunner(WindowOptions options) : options_(std::move(options)) {}
    // Opens the window, launches `app` and runs until the director ends; the exit code.
    int run(Application& app);
    // Fixed steps due for `accumulated` seconds of real time: takes them off the accumulator,
    // at most `cap` (dropping the time beyond it).
    static int dueSteps(double& accumulated, double step, int cap);

private:
    WindowOptions options_;
};

}  // namespace engine
