/*
 * Runs as a scene of its own: a timer started in onEnter() feeds tick(), which swaps the scenes at
 * half the duration and hands over to the new one at the end. visit() draws whichever scene is
 * current and lays the colour over it. The flags swapped_ and finished_ let each step happen once.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    auto* t = new TransitionFade();
    t->init();
    t->in_ = incoming;
    t->color_ = color;
    // A negative duration becomes 0, and then the first tick both swaps and finishes.
    t->duration_ = std::max(0.0f, duration);
    t->autorelease();
    return t;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    schedule([this](float dt) { tick(dt); }, "transition", 0);
}

void TransitionFade::onExit() {
    unschedule("transition");
    Scene::onExit();
}

void TransitionFade::tick(float dt) {
    elapsed_ += dt;
    // The 1e-4 absorbs rounding in the summed frame times. Both checks run in one tick, so with a
    // duration of 0.5 a single dt of 0.6 still swaps before it finishes.
    if (!swapped_ && elapsed_ + 1e-4 >= duration_ / 2) swapScenes();
    if (!finished_ && elapsed_ + 1e-4 >= duration_) finish();
}

// Halfway: the old scene leaves, the new one enters (still under the colour).
void TransitionFade::swapScenes() {
    swapped_ = true;
    if (out_) {
        out_->onExit();
        out_->cleanup();
        out_.reset();
    }
    if (in_) in_->onEnter();
}

void TransitionFade::finish() {
    finished_ = true;
    unschedule("transition");
    RefPtr<TransitionFade> self = this;  // the director drops its reference below
    if (in_) in_->onEnterTransitionDidFinish();
    Scene* incoming = in_.get();
    // Holds the new scene while in_ lets go of it and the director takes over.
    RefPtr<Scene> keep = in_;
    in_.reset();
    Director::getInstance().setRunningSceneDirectly(incoming);
    Scene::onExit();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld, const VisitState& parent) {
    Scene* shown = swapped_ ? in_.get() : out_.get();
    if (shown) shown->visit(renderer, parentToWorld, parent);
    // Opacity climbs to full at the swap and falls again: with a duration of 0.5, elapsed times
    // 0.125 and 0.375 both give t = 0.5, alpha 128. The 1 avoids dividing by a zero duration.
    const float half = duration_ > 0 ? duration_ / 2 : 1;
    const float t =
        std::clamp(static_cast<float>(swapped_ ? (duration_ - elapsed_) / half : elapsed_ / half), 0.0f, 1.0f);
    const Size s = getContentSize();
    const Color4B c{color_.r, color_.g, color_.b, static_cast<uint8_t>(t * 255.0f + 0.5f)};
    const Vertex quad[4] = {{parentToWorld.apply({0, 0}), c},
                            {parentToWorld.apply({s.width, 0}), c},
                            {parentToWorld.apply({0, s.height}), c},
                            {parentToWorld.apply({s.width, s.height}), c}};
    renderer.drawQuad(nullptr, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
