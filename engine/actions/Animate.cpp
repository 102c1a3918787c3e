#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

namespace {
// Slack in frame units, so a frame change that the exact fractions put on a frame is not
// pushed to the next one by float rounding (far below one frame in time).
constexpr double kFrameSlack = 1e-4;
// How much earlier than the exact moment a quiet step hands over to a full one, per second of the
// action (at least one): far above the float rounding of the progress (a few 1e-8 of the
// duration), far below a frame.
constexpr double kQuietMargin = 1e-6;
}  // namespace

Animate* Animate::create(Animation* animation) { return createWithInit(new Animate(), animation); }

bool Animate::init(Animation* animation) {
    animation_ = animation;
    canBeQuiet_ = true;
    float duration = 0;
    if (animation && !animation->getFrames().empty())
        duration = animation->getDuration() * static_cast<float>(animation->getLoops());
    return initWithDuration(duration);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    anyShown_ = false;
    quietUntil_ = 0;
    originalFrame_.reset();
    if (sprite_ && animation_ && animation_->getRestoreOriginalFrame()) originalFrame_ = sprite_->displayFrame();
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setDisplayFrame(originalFrame_.get());
    originalFrame_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

// Most steps of a running animation fall between two frame changes: such a step adds its time
// and is over, without the progress and frame look-up of a full step. The full step still
// decides every change and the end, as the timing rules say: the quiet time ends a little before
// the first moment the exact fractions could change the frame (float rounding of the progress
// is far smaller than that margin), and before the end.
void Animate::step(float dt) {
    if (elapsed_ + dt < quietUntil_) {
        elapsed_ += dt;
        return;
    }
    ActionInterval::step(dt);
}

// Finds the frame for t over every pass and sets it when it differs from the one shown.
void Animate::update(float t) {
    quietUntil_ = 0;
    if (!sprite_ || !animation_) return;
    const auto& frames = animation_->getFrames();
    const size_t n = frames.size();
    const unsigned loops = animation_->getLoops();
    if (n == 0 || loops == 0) return;
    size_t index = n - 1;
    if (t < 1) {
        // For units >= 0 the cast is the floor; most steps fall in the first pass: no division.
        const double total = static_cast<double>(n) * loops;
        const double units = static_cast<double>(t) * total + kFrameSlack;
        const auto unit = units > 0 ? static_cast<size_t>(units) : size_t{0};
        index = unit < n ? unit : unit % n;
        // The next change comes when the units reach unit + 1; the end when elapsed reaches the
        // duration (less the tolerance). Stop counting quietly a hair before either.
        const double nextChange = duration_ * ((static_cast<double>(unit) + 1 - kFrameSlack) / total);
        const double end = duration_ - kTolerance;
        quietUntil_ = std::min(nextChange, end) - kQuietMargin * std::max(1.0, static_cast<double>(duration_));
    }
    if (anyShown_ && index == shown_) return;
    sprite_->setDisplayFrame(frames[index].get());
    shown_ = index;
    anyShown_ = true;
}

}  // namespace engine
