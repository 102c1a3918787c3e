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
#include "VersionText.h"
#include "app/Boot.h"
#include "app/GameApp.h"
#include "app/GameStateDump.h"
#include "bot/Bot.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/platform/headless/Recording.h"
#include "engine/platform/headless/Script.h"
#include "engine/platform/sdl/SdlImageWriter.h"
#include "engine/platform/sdl/SdlMixerAudioBackend.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlWindowRunner.h"
#include "engine/platform/sdl/SyntheticSdlEvents.h"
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
            if (fs::is_directory(candidate, ec) && missingCoreResources(candidate.string()).empty())
                return candidate.string();
    }
    return {};
}

#ifndef HOLDLINE_VERSION
#define HOLDLINE_VERSION "unknown"
#endif
#ifndef HOLDLINE_COMMIT
#define HOLDLINE_COMMIT ""
#endif

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes step-000060.json and so on into the dump folder every N steps, in both runners.
void dumpEveryStep(const Options& options, engine::InputRecorder& recorder) {
    if (options.dumpEvery > 0) std::filesystem::create_directories(options.dumpDir);
    engine::Director& d = engine::Director::getInstance();
    d.setAfterStepHook([&options, &recorder, &d] {
        const uint64_t step = d.getSteps();
        recorder.stepDone(step);
        if (options.dumpEvery == 0 || step % options.dumpEvery != 0) return;
        char name[64];
        std::snprintf(name, sizeof name, "step-%06llu.json", static_cast<unsigned long long>(step));
        engine::HeadlessRunner::writeStateDump((std::filesystem::path(options.dumpDir) / name).string());
    });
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
// A recording (by --replay or --script) may end in a line a kill cut in half: that line is dropped.
int runHeadless(const Options& options, engine::Application& app) {
    engine::HeadlessOptions h;
    h.frames = options.frames;
    h.dumpFile = options.dump;
    h.screenshotDir = options.screenshotDir;
    h.every = options.every;
    const std::string scriptFile = options.replay.empty() ? options.script : options.replay;
    std::vector<engine::ScriptEvent> events;
    std::string error;
    if (!scriptFile.empty()) {
        std::ifstream probe(scriptFile, std::ios::binary);
        std::string text = readFile(scriptFile);
        engine::RecordingHeader header;
        if (engine::Recording::readHeader(text, header)) text = engine::Recording::withoutCutLine(text);
        if (!probe || !engine::Script::parse(text, events, error)) {
            std::fprintf(stderr, "holdline: %s: %s\n", scriptFile.c_str(), probe ? error.c_str() : "cannot read it");
            return 2;
        }
        if (!options.replay.empty()) {
            h.frames = engine::Recording::lastStep(text);
            if (h.dumpFile.empty()) h.dumpFile = options.replay + ".end.json";
        }
    }
    engine::HeadlessRunner runner(h);
    runner.setEvents(std::move(events));
    // The built-in player's touches join the script's; its report joins the dump.
    Bot bot(options.difficulty > 0 ? options.difficulty : 1);
    if (options.bot) {
        runner.setInputSource(
            [&bot](uint64_t frame, std::vector<engine::ScriptEvent>& out) { bot.decide(frame, out); });
        engine::HeadlessRunner::setStateProvider([&bot](engine::ValueMap& dump) {
            addGameState(dump);
            dump["bot"] = bot.report();
        });
    }
    // Frames are only drawn when someone looks at them: screenshots by option or by script.
    std::unique_ptr<engine::SdlRenderer> offscreen;
    engine::SdlImageWriter pictures;
    if (!options.screenshotDir.empty() || scriptWantsScreenshots(options.script)) {
        offscreen = engine::SdlRenderer::createOffscreen(960, 640);
        if (!offscreen) {
            // Screenshots were asked for and none could be drawn: say so rather than run without them.
            std::fprintf(stderr, "holdline: cannot draw offscreen, so no screenshot can be written\n");
            return 1;
        }
        std::fprintf(stderr, "holdline: headless frames drawn offscreen by the SDL %s renderer\n",
                     offscreen->name().c_str());
        runner.setScreenshots(offscreen.get(), &pictures);
    }
    const int code = runner.run(app);
    if (options.bot) installGameStateDump();  // the bot is gone after the run
    return code;
}

int runGame(const Options& options, GameApp& app);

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
    if (options.version) {
        std::fputs(versionText(HOLDLINE_VERSION, HOLDLINE_COMMIT).c_str(), stdout);
        return 0;
    }
    // Every line the game prints at run time takes the form of the option errors above.
    engine::setLogSink([](const std::string& line) { std::fprintf(stderr, "holdline: %s\n", line.c_str()); });
    // A bad events file is found before any window opens.
    if (!options.sdlEvents.empty()) {
        engine::SyntheticSdlEvents check;
        if (!check.parse(readFile(options.sdlEvents), error)) {
            std::fprintf(stderr, "holdline: --sdl-events %s: %s\n", options.sdlEvents.c_str(), error.c_str());
            return 2;
        }
    }
    // A recording names the clock, language, level and settings it started from, and plays on a
    // private copy of those settings: a store the player named is never written with them.
    engine::RecordingHeader replayed;
    const std::string played = options.replay.empty() ? options.script : options.replay;
    const bool recording = !played.empty() && engine::Recording::readHeader(readFile(played), replayed);
    if (recording && !options.dataDir.empty()) {
        std::fprintf(stderr,
                     "holdline: --data-dir cannot be used with the recording %s: it plays on a private copy of the "
                     "settings it names\n",
                     played.c_str());
        return 2;
    }

    auto& files = engine::FileUtils::getInstance();
    const std::string assets = findAssets(options.assets);
    if (assets.empty()) {
        std::fprintf(stderr,
                     "holdline: cannot find the game's assets beside the executable; name them with --assets DIR\n");
        return 2;
    }
    std::string dataDir = options.dataDir;
    TemporaryFolder temporary;
    if (dataDir.empty() && options.headless) {
        dataDir = files.makeTemporaryDataDirectory();
        // Only a folder made for this run is removed; when none could be made the run fell back
        // to the player's own data folder, which stays.
        if (std::filesystem::path(dataDir).filename().string().rfind("holdline-", 0) == 0) temporary.path = dataDir;
        if (recording && temporary.path.empty()) {
            std::fprintf(stderr, "holdline: no private folder for the recording %s could be made\n", played.c_str());
            return 1;
        }
    } else if (dataDir.empty()) {
        dataDir = files.dataDirectory();
    }
    // A headless run is the same run every time it plays a script: its flushes wait for the
    // writer, so what waits on the disk (a purchase's message) shows on the same step.
    Boot::openSaves(assets, dataDir, options.headless);
    auto& store = engine::SettingsStore::getInstance();
    if (recording) {
        options.clockPinned = true;
        options.clock = replayed.clock;
        if (!replayed.lang.empty()) options.lang = replayed.lang;
        if (options.level < 0) {
            options.level = replayed.level;
            options.difficulty = replayed.difficulty;
        }
        engine::Recording::applySettings(replayed, store);
    }
    // A recorded run pins the clock to the real time at its start, so a replay reads the same times.
    if (!options.record.empty() && !options.clockPinned) {
        options.clockPinned = true;
        options.clock = static_cast<long long>(std::time(nullptr));
    }
    if (!options.lang.empty()) engine::Language::setOverride(options.lang);
    if (options.clockPinned) engine::Clock::pin(static_cast<time_t>(options.clock));

    std::unique_ptr<GameApp> app = Boot::makeGame(options.level, options.difficulty, options.veteran);
    engine::InputRecorder recorder;
    if (!options.record.empty()) {
        engine::RecordingHeader header;
        header.version = std::string(HOLDLINE_VERSION) + (*HOLDLINE_COMMIT ? "-" : "") + HOLDLINE_COMMIT;
        header.clock = options.clock;
        header.lang = engine::Language::current() == engine::LanguageType::Chinese ? "zh" : "en";
        header.level = options.level;
        header.difficulty = options.level >= 0 ? (options.difficulty > 0 ? options.difficulty : 1) : 0;
        header.settings = engine::SettingsStore::getInstance().entries();
        if (!recorder.start(options.record, header)) return 2;
    }
    dumpEveryStep(options, recorder);
    int code = runGame(options, *app);
    recorder.finish();
    engine::Director::getInstance().setAfterStepHook(nullptr);
    // A headless run whose progress did not all reach the disk fails, so no caller trusts it.
    if (options.headless && !store.allSaved()) {
        std::fprintf(stderr, "holdline: progress could not be saved in %s: %s\n", dataDir.c_str(),
                     store.saveProblem().empty() ? "unknown reason" : store.saveProblem().c_str());
        if (code == 0) code = 1;
    }
    return code;
}

namespace {

int runGame(const Options& options, GameApp& app) {
    if (!options.headless) {
        // A window plays real sound; headless runs keep the silent recording backend.
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
        engine::WindowOptions w;
        w.fullscreen = options.fullscreen;
        w.screenshotDir = options.screenshotDir;
        w.every = options.every;
        if (!options.sdlEvents.empty()) w.syntheticEvents = readFile(options.sdlEvents);
        return engine::SdlWindowRunner(w).run(app);
    }
    return runHeadless(options, app);
}

}  // namespace
