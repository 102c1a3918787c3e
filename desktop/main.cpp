// The desktop entry of Holdline: reads the options, sets up files, settings, language and
// clock, then runs the game in a window or headless.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Options.h"
#include "app/GameApp.h"
#include "app/GameStateDump.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/platform/headless/Script.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlWindowRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The game's own resources: --assets, else the nearest assets/ above the executable (the source
// tree a build lives in) or share/holdline/assets beside an installed one. The current folder
// plays no part, so an unrelated assets/ there never replaces the game's own.
std::string findAssets(const std::string& given) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    std::error_code ec;
    const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) return {};
    for (fs::path dir = exeDir; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        for (const fs::path& candidate : {dir / "assets", dir / "share" / "holdline" / "assets"})
            if (fs::is_directory(candidate, ec) && missingCoreResources(candidate.string()).empty()) return candidate.string();
    }
    return {};
}

// Removes the run's private temporary data folder when the process leaves main.
struct TemporaryFolder {
    std::string path;
    ~TemporaryFolder() {
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// True when the script file asks for a screenshot somewhere.
bool scriptWantsScreenshots(const std::string& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<engine::ScriptEvent> events;
    std::string error;
    if (!engine::Script::parse(text, events, error)) return false;
    return std::any_of(events.begin(), events.end(),
                       [](const engine::ScriptEvent& e) { return e.kind == engine::ScriptEvent::Kind::Screenshot; });
}

// The headless run: fixed steps, script input, dumps, and offscreen drawing for screenshots.
int runHeadless(const Options& options, engine::Application& app) {
    engine::HeadlessOptions h;
    h.frames = options.frames;
    h.scriptFile = options.script;
    h.dumpFile = options.dump;
    h.screenshotDir = options.screenshotDir;
    h.every = options.every;
    engine::HeadlessRunner runner(h);
    std::string error;
    if (!runner.loadScript(error)) {
        std::fprintf(stderr, "holdline: %s\n", error.c_str());
        return 2;
    }
    // Frames are only drawn when someone looks at them: screenshots by option or by script.
    std::unique_ptr<engine::SdlRenderer> offscreen;
    if (!options.screenshotDir.empty() || scriptWantsScreenshots(options.script)) {
        offscreen = engine::SdlRenderer::createOffscreen(960, 640);
        if (!offscreen) {
            // Screenshots were asked for and none could be drawn: say so rather than run without them.
            std::fprintf(stderr, "holdline: cannot draw offscreen, so no screenshot can be written\n");
            return 1;
        }
        std::fprintf(stderr, "holdline: headless frames drawn offscreen by the SDL %s renderer\n", offscreen->name().c_str());
        runner.setScreenshotRenderer(offscreen.get());
    }
    return runner.run(app);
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
    const std::string assets = findAssets(options.assets);
    if (assets.empty()) {
        std::fprintf(stderr, "holdline: cannot find the game's assets beside the executable; name them with --assets DIR\n");
        return 2;
    }
    files.setResourceRoot(assets);
    std::string dataDir = options.dataDir;
    TemporaryFolder temporary;
    if (!dataDir.empty()) {
        files.setDataDirectory(dataDir);
    } else if (options.headless) {
        dataDir = files.makeTemporaryDataDirectory();
        // Only a folder made for this run is removed; when none could be made the run fell back
        // to the player's own data folder, which stays.
        if (std::filesystem::path(dataDir).filename().string().rfind("holdline-", 0) == 0) temporary.path = dataDir;
    } else {
        dataDir = files.dataDirectory();
    }
    engine::SettingsStore::getInstance().open(dataDir);
    if (!options.lang.empty()) engine::Language::setOverride(options.lang);
    if (options.clockPinned) engine::Clock::pin(static_cast<time_t>(options.clock));

    GameApp app;
    installGameStateDump();
    if (options.level >= 0) app.startInBattle(options.level, options.difficulty > 0 ? options.difficulty : 1);
    if (!options.headless) {
        // A window plays real sound; headless runs keep the silent recording backend.
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
        engine::WindowOptions w;
        w.fullscreen = options.fullscreen;
        w.screenshotDir = options.screenshotDir;
        w.every = options.every;
        return engine::SdlWindowRunner(w).run(app);
    }
    return runHeadless(options, app);
}
