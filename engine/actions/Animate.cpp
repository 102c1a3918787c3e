#include "engine/actions/Animate.h"

#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

namespace {
// Slack in frame units, so a frame change that the exact fractions put on a frame is not
// pushed to the next one by float rounding (far below one frame in time).
constexpr double kFrameSlack = 1e-4;
}  // namespace

Animate* Animate::create(Animation* animation) { return createWithInit(new Animate(), animation); }

bool Animate::init(Animation* animation) {
    animation_ = animation;
    float duration = 0;
    if (animation && !animation->getFrames().empty())
        duration = animation->getDuration() * static_cast<float>(animation->getLoops());
    return initWithDuration(duration);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    anyShown_ = false;
    originalFrame_.reset();
    if (sprite_ && animation_ && animation_->getRestoreOriginalFrame()) originalFrame_ = sprite_->displayFrame();
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setDisplayFrame(originalFrame_.get());
    originalFrame_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

// Finds the frame for t over every pass and sets it when it differs from the one shown.
void Animate::update(float t) {
    if (!sprite_ || !animation_) return;
    const auto& frames = animation_->getFrames();
    const size_t n = frames.size();
    const unsigned loops = animation_->getLoops();
    if (n == 0 || loops == 0) return;
    size_t index = n - 1;
    if (t < 1) {
        // For units >= 0 the cast is the floor; most steps fall in the first pass: no division.
        const double units = static_cast<double>(t) * static_cast<double>(n) * loops + kFrameSlack;
        const auto unit = units > 0 ? static_cast<size_t>(units) : size_t{0};
        index = unit < n ? unit : unit % n;
    }
    if (anyShown_ && index == shown_) return;
    sprite_->setDisplayFrame(frames[index].get());
    shown_ = index;
    anyShown_ = true;
}

}  // namespace engine
