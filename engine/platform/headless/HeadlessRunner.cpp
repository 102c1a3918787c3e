/*
 * Plays an application frame by frame without a window. For each frame, run() hands the due script
 * events and then those of the input source to deliver(), which queues input on the director; it
 * then makes one fixed step, and afterFrame() writes the dumps and screenshots that deliver() put
 * aside. A failed write only sets failed_, so the run goes on and the failure shows in the exit
 * code. Events, input source and screenshot targets have to be set before run().
 */
#include "engine/platform/headless/HeadlessRunner.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Application.h"
#include "engine/platform/ImageWriter.h"
#include "engine/platform/NativeDialog.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StateDump.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

HeadlessRunner::HeadlessRunner(HeadlessOptions options) : options_(std::move(options)) {}

bool HeadlessRunner::loadScript(std::string& error) {
    if (options_.scriptFile.empty()) return true;
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(options_.scriptFile, ec)) in.open(options_.scriptFile, std::ios::binary);
    if (!in) {
        error = "cannot read script " + options_.scriptFile;
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read script " + options_.scriptFile;
        return false;
    }
    return Script::parse(text, events_, error);
}

void HeadlessRunner::setStateProvider(StateProvider p) { StateDump::setProvider(std::move(p)); }

Value HeadlessRunner::buildStateDump() { return StateDump::build(); }

bool HeadlessRunner::writeStateDump(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        log("headless: cannot write dump %s", path.c_str());
        return false;
    }
    out << toJson(buildStateDump()) << "\n";
    // close() writes out what is still buffered, so a full disk may show only in the check after
    // it.
    out.close();
    if (!out) log("headless: cannot write dump %s", path.c_str());
    return static_cast<bool>(out);
}

void HeadlessRunner::deliver(const ScriptEvent& e) {
    Director& d = Director::getInstance();
    auto touch = [&](InputEvent::Type type) {
        // Script points are in design coordinates but the director's touch events carry pixels, so
        // each point is converted with the view in force at delivery.
        const Vec2 pixel = d.designView()->designToPixel(e.point);
        d.queueEvent({type, {{e.touchId, pixel}}});
    };
    switch (e.kind) {
        case ScriptEvent::Kind::TouchBegin:
            touch(InputEvent::Type::TouchesBegan);
            break;
        case ScriptEvent::Kind::TouchMove:
            touch(InputEvent::Type::TouchesMoved);
            break;
        case ScriptEvent::Kind::TouchEnd:
            touch(InputEvent::Type::TouchesEnded);
            break;
        case ScriptEvent::Kind::TouchCancel:
            touch(InputEvent::Type::TouchesCancelled);
            break;
        case ScriptEvent::Kind::KeyBack:
            d.queueEvent({InputEvent::Type::KeyBack, {}});
            break;
        case ScriptEvent::Kind::KeyMenu:
            d.queueEvent({InputEvent::Type::KeyMenu, {}});
            break;
        case ScriptEvent::Kind::KeyEscape:
            d.queueEvent({InputEvent::Type::KeyEscape, {}});
            break;
        case ScriptEvent::Kind::KeyPress:
            d.queueEvent({InputEvent::Type::KeyPress, {}, e.key});
            break;
        case ScriptEvent::Kind::Wheel:
            // The 0 fills the key field, which comes before the wheel field.
            d.queueEvent({InputEvent::Type::Wheel, {}, 0, e.wheel});
            break;
        case ScriptEvent::Kind::Background:
            d.queueEvent({InputEvent::Type::EnterBackground, {}});
            break;
        case ScriptEvent::Kind::Foreground:
            d.queueEvent({InputEvent::Type::EnterForeground, {}});
            break;
        case ScriptEvent::Kind::DialogOk:
        case ScriptEvent::Kind::DialogCancel:
            // The answer is given at once instead of being queued, so it comes before this frame's
            // step. An answer without an open dialog is logged but does not fail the run.
            if (!NativeDialog::answer(e.kind == ScriptEvent::Kind::DialogOk))
                log("headless: line %d answers a dialog but none is open", e.line);
            break;
        case ScriptEvent::Kind::End:
            // run() still makes this frame's step; its loop condition then stops the next frame.
            d.end();
            break;
        case ScriptEvent::Kind::Dump:
        case ScriptEvent::Kind::Screenshot:
            // These wait for afterFrame(), so a dump at frame 60 shows the state after step 60,
            // not before it.
            afterFrameEvents_.push_back(e);
            break;
    }
}

void HeadlessRunner::afterFrame(uint64_t frame) {
    std::vector<ScriptEvent> todo;
    // Swapping empties the member list first, so no request is carried over to the next frame.
    todo.swap(afterFrameEvents_);
    for (const ScriptEvent& e : todo) {
        if (e.kind == ScriptEvent::Kind::Dump) {
            // One failed write does not stop the remaining requests.
            if (!writeStateDump(e.path)) failed_ = true;
        } else if (screenshotRenderer_ && screenshotWriter_) {
            if (!screenshotWriter_->writeFrame(*screenshotRenderer_, e.path)) failed_ = true;
        } else {
            log("headless: line %d asks for a screenshot but nothing is drawn (no screenshot renderer)", e.line);
            failed_ = true;
        }
    }
    // The test every > 0 has to come before the modulo, which would otherwise divide by zero. With
    // every = 30, pictures are saved at frames 30, 60, 90 and so on.
    if (screenshotRenderer_ && screenshotWriter_ && !options_.screenshotDir.empty() && options_.every > 0 &&
        frame % options_.every == 0) {
        char name[64];
        // Padding to six digits keeps the files in frame order when sorted by name: frame 60 gives
        // frame-000060.png.
        std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
        if (!screenshotWriter_->writeFrame(*screenshotRenderer_,
                                           (std::filesystem::path(options_.screenshotDir) / name).string()))
            failed_ = true;
    }
}

// Returns 0 for success, 1 for a refused launch or a failed write, and 2 when the screenshot
// folder cannot be made.
int HeadlessRunner::run(Application& app) {
    Director& d = Director::getInstance();
    failed_ = false;
    if (!options_.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.screenshotDir, ec);
        if (ec) {
            log("headless: cannot make the screenshot folder %s: %s", options_.screenshotDir.c_str(),
                ec.message().c_str());
            // Nothing has been launched or pinned yet, so there is nothing to undo.
            return 2;
        }
    }
    // Steps run far faster than real time: a wall clock would read the same second for hundreds
    // of frames, and every draw reseeded from it would repeat. Unless pinned already, the clock
    // starts at the real time and moves one second per 60 steps, as a pinned one does.
    const bool pinnedHere = !Clock::isPinned();
    // pinnedHere makes sure that only a pin set here is removed at the end; a caller's own pin
    // outlives the run.
    if (pinnedHere) Clock::pin(std::time(nullptr));
    // Set before the launch, because the application builds its first scene there.
    if (screenshotRenderer_) d.setRenderer(screenshotRenderer_);
    if (!AppLifecycle::launch(app)) {
        log("headless: the application did not launch");
        // launch() attaches the lifecycle handler before asking the application, so a refused
        // launch has to be shut down too.
        AppLifecycle::shutdown();
        if (pinnedHere) Clock::unpin();
        return 1;
    }
    // Frames count from 1, and events_ has to be in frame order starting no lower than that: the
    // inner loop looks only at the next event, so one whose frame has passed would hold back all
    // behind it.
    for (uint64_t frame = 1; frame <= options_.frames && !d.hasEnded(); ++frame) {
        while (nextEvent_ < events_.size() && events_[nextEvent_].frame == frame) deliver(events_[nextEvent_++]);
        if (inputSource_) {
            std::vector<ScriptEvent> more;
            inputSource_(frame, more);
            for (const ScriptEvent& e : more) deliver(e);
        }
        d.mainLoopStep(Director::kFixedStep);
        afterFrame(frame);
    }
    // The final dump has to come before shutdown(), which resets the director and closes the
    // settings store.
    if (!options_.dumpFile.empty() && !writeStateDump(options_.dumpFile)) failed_ = true;
    AppLifecycle::shutdown();
    // The renderer is not owned here, so the director must not keep a pointer to it after the run.
    if (screenshotRenderer_) d.setRenderer(nullptr);
    if (pinnedHere) Clock::unpin();
    // A dump or screenshot that could not be written fails the run: its reader would find nothing.
    return failed_ ? 1 : 0;
}

}  // namespace engine
