// The desktop entry of Holdline: reads the options, sets up files, settings, language and
// clock, then runs the game in a window or headless.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Options.h"
#include "engine/base/Clock.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Until the game's application takes over: a coloured scene that proves the loop runs.
class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create({40, 90, 160, 255}));
        engine::Director::getInstance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance().stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance().startAnimation(); }
};

// The assets folder: --assets, else ./assets, else the nearest assets/ above the executable.
std::string findAssets(const std::string& given) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    if (fs::is_directory("assets")) return "assets";
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::is_directory(dir / "assets")) return (dir / "assets").string();
    return "assets";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "holdline: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }

    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(findAssets(options.assets));
    std::string dataDir = options.dataDir;
    if (!dataDir.empty()) files.setDataDirectory(dataDir);
    else if (options.headless) dataDir = files.makeTemporaryDataDirectory();
    else dataDir = files.dataDirectory();
    engine::SettingsStore::getInstance().open(dataDir);
    if (!options.lang.empty()) engine::Language::setOverride(options.lang);
    if (options.clockPinned) engine::Clock::pin(static_cast<time_t>(options.clock));

    DemoApp app;
    engine::HeadlessOptions h;
    h.frames = options.frames;
    h.scriptFile = options.script;
    h.dumpFile = options.dump;
    h.screenshotDir = options.screenshotDir;
    h.every = options.every;
    engine::HeadlessRunner runner(h);
    if (!runner.loadScript(error)) {
        std::fprintf(stderr, "holdline: %s\n", error.c_str());
        return 2;
    }
    return runner.run(app);
}
