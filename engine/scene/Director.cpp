/*
 * Runs the frame loop: queued input becomes touches and key calls, two clocks advance, a requested
 * scene takes over, and the picture is drawn. Once a scene runs, replaceScene only stores the next
 * one until applyPendingScene, so a scene can ask for its own replacement from a handler or timer
 * without being torn down inside that call. sceneSerial_ ties input to scenes: it goes up with
 * every change, and sceneTouches passes a finger on only while the serial noted at its start still
 * matches.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      uiScheduler_(std::make_unique<Scheduler>()),
      uiActionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      nullRenderer_(std::make_unique<NullRenderer>()),
      defaultView_(std::make_unique<DesignView>()) {
    // Each scheduler drives its own action manager, so holding back the main one in mainLoopStep
    // leaves the UI actions running.
    scheduler_->setActionManager(actionManager_.get());
    uiScheduler_->setActionManager(uiActionManager_.get());
    view_ = defaultView_.get();
    renderer_ = nullRenderer_.get();
}

// Falling back to the default view keeps view_ from being null; the size and conversion methods
// use it unchecked.
void Director::setDesignView(DesignView* view) { view_ = view ? view : defaultView_.get(); }

Size Director::getWinSize() const { return view_->getDesignResolutionSize(); }
Size Director::getWinSizeInPixels() const { return view_->getFrameSize(); }
Vec2 Director::convertToGL(const Vec2& pixel) const { return view_->pixelToDesign(pixel); }

void Director::setRenderer(Renderer* renderer) { renderer_ = renderer ? renderer : nullRenderer_.get(); }

void Director::runWithScene(Scene* scene) {
    // Only the very first scene starts at once. With a scene already running this is an ordinary
    // replacement, and a null scene does nothing.
    if (running_ || !scene) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    ++sceneSerial_;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // The last request before step 3 wins, and the flag goes with it: a timer's request after a
    // tap's request replaces both the scene and the mark that input asked for it.
    next_ = scene;
    replacedByInput_ = inInput_;
}

void Director::setRunningSceneDirectly(Scene* scene) {
    running_ = scene;
    // Fingers that went down under the previous serial stop matching, so they do not reach this
    // scene.
    ++sceneSerial_;
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::applyPendingScene() {
    if (!next_) return;
    // The local reference keeps the scene alive while next_ is emptied. Emptying it before onEnter
    // lets the entering scene ask for another replacement, which then waits for the next frame.
    RefPtr<Scene> incoming = next_;
    next_.reset();
    ++sceneSerial_;
    // A change asked for by a timer or an action starts no guard, so its scene takes new fingers
    // at once.
    if (replacedByInput_) sceneGuard_ = kSceneGuardFrames;
    replacedByInput_ = false;
    if (auto* fade = dynamic_cast<TransitionFade*>(incoming.get())) {
        // The old scene stays on screen, and running, until the fade's halfway point.
        fade->setOutgoing(running_.get());
        running_ = incoming;
        incoming->onEnter();
        return;
    }
    if (running_) {
        // The old scene exits and is released before the new one enters.
        RefPtr<Scene> outgoing = running_;
        // getRunningScene returns null during the old scene's onExit and cleanup; the local
        // reference keeps the scene alive until both are done.
        running_.reset();
        outgoing->onExit();
        outgoing->cleanup();
    }
    running_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

namespace {
// 1/64 is exact in binary and far below a finger's size.
Vec2 onTouchGrid(const Vec2& p) { return {std::round(p.x * 64.0f) / 64.0f, std::round(p.y * 64.0f) / 64.0f}; }
}  // namespace

std::vector<Touch*> Director::sceneTouches(InputEvent::Type type, const std::vector<Touch*>& set) {
    std::vector<Touch*> live;
    const bool changing = next_ || sceneGuard_ > 0 || dynamic_cast<TransitionFade*>(running_.get());
    for (Touch* t : set) {
        // A finger without an entry gets 0 here. Serials start at 1 and only rise, so 0 matches no
        // scene and drops the finger.
        uint64_t& scene = touchScene_[t->getID()];
        // Decided once, at the start of the touch: a finger dropped here stays dropped for its
        // moves and its end, even after the guard has run out.
        if (type == InputEvent::Type::TouchesBegan) scene = changing ? 0 : sceneSerial_;
        if (scene == sceneSerial_) live.push_back(t);
        if (type == InputEvent::Type::TouchesEnded || type == InputEvent::Type::TouchesCancelled)
            touchScene_.erase(t->getID());
    }
    return live;
}

void Director::processEvents() {
    std::vector<InputEvent> events;
    // Events queued by a handler land in the emptied events_ and wait for the next step, so the
    // loop's own list cannot change under it.
    events.swap(events_);
    inInput_ = true;
    for (const InputEvent& e : events) {
        if (inputReporter_) {
            InputEvent handled = e;
            // Here `pixel` carries design points. The rounding is the same as for the dispatched
            // touch below: 10.01 * 64 = 640.64, rounded to 641, gives 10.015625.
            for (auto& p : handled.touches) p.pixel = onTouchGrid(convertToGL(p.pixel));
            inputReporter_(handled);
        }
        switch (e.type) {
            case InputEvent::Type::KeyBack:
                touchDispatcher_->dispatchBackKey();
                break;
            case InputEvent::Type::KeyMenu:
                touchDispatcher_->dispatchMenuKey();
                break;
            case InputEvent::Type::KeyEscape:
                // The frames counted by sceneGuard_ do not block this key, only a change still
                // under way does.
                if (next_ || dynamic_cast<TransitionFade*>(running_.get())) break;
                if (!touchDispatcher_->dispatchEscapeKey() && unhandledEscape_) unhandledEscape_();
                break;
            case InputEvent::Type::KeyPress:
                touchDispatcher_->dispatchKeyPress(e.key);
                break;
            case InputEvent::Type::Wheel:
                touchDispatcher_->dispatchWheel(e.wheel);
                break;
            case InputEvent::Type::EnterBackground:
            case InputEvent::Type::EnterForeground:
                if (lifecycle_) lifecycle_(e.type);
                break;
            default: {
                std::vector<Touch*> set;
                for (const auto& p : e.touches) {
                    const Vec2 at = onTouchGrid(convertToGL(p.pixel));
                    auto it = std::find_if(touches_.begin(), touches_.end(),
                                           [&](const RefPtr<Touch>& t) { return t->getID() == p.id; });
                    if (e.type == InputEvent::Type::TouchesBegan) {
                        if (it != touches_.end()) continue;  // already down: ignore the repeat
                        Touch* t = Touch::create(p.id, at, p.pixel);
                        touches_.emplace_back(t);
                        set.push_back(t);
                    } else if (it != touches_.end()) {
                        (*it)->moveTo(at, p.pixel);
                        // A move or an end of a finger that is not down adds nothing to the set.
                        set.push_back(it->get());
                    }
                }
                if (set.empty()) break;
                // A handler may call reset, which clears touches_. These references keep the raw
                // pointers in set and live valid until the event is finished.
                std::vector<RefPtr<Touch>> hold(set.begin(), set.end());
                const std::vector<Touch*> live = sceneTouches(e.type, set);
                auto phase = e.type == InputEvent::Type::TouchesBegan   ? TouchDispatcher::Phase::Began
                             : e.type == InputEvent::Type::TouchesMoved ? TouchDispatcher::Phase::Moved
                             : e.type == InputEvent::Type::TouchesEnded ? TouchDispatcher::Phase::Ended
                                                                        : TouchDispatcher::Phase::Cancelled;
                touchDispatcher_->dispatch(phase, live);
                if (phase == TouchDispatcher::Phase::Ended || phase == TouchDispatcher::Phase::Cancelled) {
                    // Goes by set, not live, so fingers hidden from the scene are forgotten too.
                    // One left behind would make the next press with its id look like a repeat.
                    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                                  [&](const RefPtr<Touch>& t) {
                                                      return std::find(set.begin(), set.end(), t.get()) != set.end();
                                                  }),
                                   touches_.end());
                }
            }
        }
    }
    inInput_ = false;
}

void Director::drawScene() {
    renderer_->beginFrame({0, 0, 0, 255});
    if (running_) running_->visit(*renderer_, AffineTransform::identity(), VisitState{});
    renderer_->endFrame();
}

void Director::mainLoopStep(float dt, bool draw) {
    ++steps_;
    // Runs with the animation stopped as well, so EnterForeground can still reach the lifecycle
    // handler.
    processEvents();
    if (animating_) {
        ++frames_;
        // Counted down after input and before applyPendingScene, so a guard of 15 set in this
        // frame is seen as 15 down to 1 by the input of the next 15 animated frames.
        if (sceneGuard_ > 0) --sceneGuard_;
        Clock::advanceFixedStep();
        if (!paused_) scheduler_->update(dt);
        uiScheduler_->update(dt);
        applyPendingScene();
        if (draw && !renderer_->isNull()) drawScene();
        if (afterFrame_) afterFrame_();
    }
    if (afterStep_) afterStep_();
    // Drained last, so objects autoreleased by handlers, timers or hooks live to the end of the
    // step.
    AutoreleasePool::getInstance().drain();
}

// Hooks, handlers, the renderer, the view and sceneSerial_ keep their values.
void Director::reset() {
    events_.clear();
    touches_.clear();
    touchScene_.clear();
    sceneGuard_ = 0;
    replacedByInput_ = false;
    next_.reset();
    if (running_) {
        RefPtr<Scene> old = running_;
        running_.reset();
        old->onExit();
        old->cleanup();
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    uiActionManager_->removeAllActions();
    uiScheduler_->unscheduleAll();
    touchDispatcher_->removeAllDelegates();
    // Comes after the scenes, actions, timers and delegates are dropped, so objects that only the
    // pool still holds go here.
    AutoreleasePool::getInstance().drain();
    paused_ = false;
    animating_ = true;
    ended_ = false;
    frames_ = 0;
    steps_ = 0;
    scheduler_->setTimeScale(1.0f);
}

}  // namespace engine
