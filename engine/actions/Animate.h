// Plays an animation on a sprite: frame i of n shows while t is in [i/n, (i+1)/n) of each pass,
// the last frame at the end. Duration = delay per frame * frames * loops. When the animation
// asks for it, the sprite gets back the frame it showed before the action started when the
// action ends or is stopped. A null or empty animation, or a target that is not a sprite,
// makes an action that does nothing.
#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/actions/Action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    // Between two frame changes a step only counts the time (see Animate.cpp).
    void step(float dt) override;
    void update(float t) override;
    double quietFor() const override { return anyShown_ && !done_ ? std::max(0.0, quietUntil_ - elapsed_) : 0; }
    Animation* getAnimation() const { return animation_.get(); }

protected:
    Animate() = default;

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;           // the target, when it is a sprite
    RefPtr<SpriteFrame> originalFrame_;  // kept only when it is to be put back
    size_t shown_ = 0;                   // index of the frame last set
    bool anyShown_ = false;
    // Elapsed seconds before which no step can change the frame shown or end the action.
    double quietUntil_ = 0;
};

}  // namespace engine
