// The director runs the show: the running scene, the frame loop, time and input.
//
// One frame (mainLoopStep, a fixed step of 1/60 s in every backend):
//   1. process queued input (touches, keys, app events) in arrival order;
//   2. unless paused: the scheduler update (actions first, then timers; see Scheduler.h);
//      then, paused or not, the UI clock: a second scheduler and action manager that run the
//      nodes marked Node::setRunsWhilePaused (message plates and overlays of a paused screen);
//   3. apply a pending scene replacement (the old scene exits and is released);
//   4. draw the running scene (nothing with the null renderer);
//   5. drain the autorelease pool.
// While the animation is stopped (the app is in the background) steps 2 to 4 are skipped.
// Pausing stops the main scheduler of step 2 only: input, the UI clock and drawing go on, so
// menus still work.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Input.h"

namespace engine {

class ActionManager;
class DesignView;
class Renderer;
class Scene;
class Scheduler;
class Touch;
class TouchDispatcher;

class Director {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static Director& getInstance();

    // ---- view ---------------------------------------------------------------------------
    void setDesignView(DesignView* view);
    DesignView* designView() const { return view_; }
    // The design size in points (960 x 640).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSizeInPixels() const;
    // Window pixels (origin top left) to design points (origin bottom left).
    Vec2 convertToGL(const Vec2& pixel) const;

    Renderer* getRenderer() const { return renderer_; }
    // Replaces the renderer (not owned); nullptr restores the null renderer.
    void setRenderer(Renderer* renderer);

    // ---- scenes -------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Takes effect at step 3 of the frame; the old scene exits and is released then. With a
    // TransitionFade the old scene exits at the fade's halfway point instead.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getNextScene() const { return next_.get(); }
    // Used by transitions: makes `scene`, already entered, the running scene.
    void setRunningSceneDirectly(Scene* scene);

    // ---- time ---------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the main loop to finish after this frame.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    uint64_t getTotalFrames() const { return frames_; }
    // Every mainLoopStep counts, in the background too: recordings and replays are stamped with it.
    uint64_t getSteps() const { return steps_; }

    // ---- input --------------------------------------------------------------------------
    // A finger belongs to the scene it went down in: its moves and its end never reach the next
    // scene. Fingers that go down while a replacement is pending or a fade runs are dropped, and
    // so are those of the first kSceneGuardFrames frames of a screen that a tap or a key opened
    // (a double tap must not press what the new screen has under the same spot).
    static constexpr int kSceneGuardFrames = 15;
    void queueEvent(const InputEvent& e) { events_.push_back(e); }
    // Called for EnterBackground / EnterForeground (the backend wires the application here).
    void setLifecycleHandler(std::function<void(InputEvent::Type)> handler) { lifecycle_ = std::move(handler); }
    TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }
    // KeyEscape goes to the layers with the keyboard enabled, newest first, until one handles it;
    // when none does, `handler` runs (the page leaves itself, history.back()). An escape while
    // the screen is changing (a replacement pending, a fade running) is dropped.
    void setUnhandledEscapeHandler(std::function<void()> handler) { unhandledEscape_ = std::move(handler); }
    // Told of every input event as step 1 handles it, touch positions already in design points
    // (recordings write these). Touch points are kept on a 1/64-point grid, so a point written
    // in decimals and read back lands on the same spot.
    void setInputReporter(std::function<void(const InputEvent& handled)> reporter) {
        inputReporter_ = std::move(reporter);
    }

    // ---- the loop -----------------------------------------------------------------------
    // With draw false step 4 is left out: a backend that runs several catch-up steps in one
    // display frame draws only the last of them.
    void mainLoopStep(float dt = kFixedStep, bool draw = true);
    // Draws the running scene once (step 4 alone).
    void drawScene();
    // Optional work right after each frame's draw (screenshots, dumps).
    void setAfterFrameHook(std::function<void()> hook) { afterFrame_ = std::move(hook); }
    // Optional work at the end of every step, in the background too (dumps every N steps).
    void setAfterStepHook(std::function<void()> hook) { afterStep_ = std::move(hook); }

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    // The UI clock: runs every frame, also while paused, for nodes that run while paused.
    Scheduler& getUiScheduler() { return *uiScheduler_; }
    ActionManager& getUiActionManager() { return *uiActionManager_; }

    // Drops every scene, action, timer, touch and queued event, and clears the end flag (tests,
    // and the end of the process).
    void reset();

private:
    Director();
    void processEvents();
    void applyPendingScene();
    // The touches of `set` that the running scene may see (see kSceneGuardFrames).
    std::vector<Touch*> sceneTouches(InputEvent::Type type, const std::vector<Touch*>& set);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<Scheduler> uiScheduler_;
    std::unique_ptr<ActionManager> uiActionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<Renderer> nullRenderer_;
    std::unique_ptr<DesignView> defaultView_;
    DesignView* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::vector<InputEvent> events_;
    std::vector<RefPtr<Touch>> touches_;  // fingers now down
    std::map<int, uint64_t> touchScene_;  // finger id -> the scene it went down in (0: dropped)
    uint64_t sceneSerial_ = 1;            // counts the scenes that ran
    int sceneGuard_ = 0;                  // frames left in which new fingers are dropped
    bool inInput_ = false;                // processing input: a replacement now was asked by the player
    bool replacedByInput_ = false;
    std::function<void(InputEvent::Type)> lifecycle_;
    std::function<void()> unhandledEscape_;
    std::function<void()> afterFrame_;
    std::function<void()> afterStep_;
    std::function<void(const InputEvent&)> inputReporter_;
    double animationInterval_ = 1.0 / 60.0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t frames_ = 0;
    uint64_t steps_ = 0;
};

}  // namespace engine
