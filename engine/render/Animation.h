// A named list of sprite frames with a delay per frame, as the animation cache keeps them.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    // Frames named by `pattern` (one %d) formatted with 1..count, from the sprite-frame cache;
    // a name the cache lacks is skipped with a log line.
    static Animation* createWithFramePattern(const char* pattern, int count, float delayPerUnit);
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // Seconds for one pass over every frame.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }
    // When set, an animate action puts back the sprite's frame from before it started.
    void setRestoreOriginalFrame(bool r) { restoreOriginalFrame_ = r; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // How many passes one animate action plays (1 by default).
    void setLoops(unsigned n) { loops_ = n; }
    unsigned getLoops() const { return loops_; }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    bool restoreOriginalFrame_ = false;
    unsigned loops_ = 1;
};

}  // namespace engine
