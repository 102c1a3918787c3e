/*
 * Holds two separate stores: animations registered by name, and animations built from frame
 * patterns and shared by equal arguments. Only removeAll empties both, and the pattern store also
 * empties itself when the sprite-frame cache's generation changes.
 */
#include "engine/render/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        log("AnimationCache: no animation named \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

Animation* AnimationCache::framePattern(const char* pattern, int count, float delayPerUnit, unsigned loops) {
    const unsigned long generation = SpriteFrameCache::getInstance().generation();
    if (generation != patternFramesGeneration_) {
        patterns_.clear();
        patternFramesGeneration_ = generation;
    }
    auto it = patterns_.find(PatternView(pattern, count, delayPerUnit, loops));
    // Callers with equal arguments get the same object, so changing its delay or loops changes it
    // for all of them.
    if (it != patterns_.end()) return it->second.get();
    Animation* a = Animation::createWithFramePattern(pattern, count, delayPerUnit);
    a->setLoops(loops);
    // With 7 of 8 frames found, the animation is returned but not stored, so the next call looks
    // the names up again.
    if (a->getFrames().size() == static_cast<size_t>(count))
        patterns_.emplace(PatternKey(pattern, count, delayPerUnit, loops), a);
    return a;
}

void AnimationCache::removeAnimationByName(const std::string& name) { animations_.erase(name); }
void AnimationCache::removeAll() {
    animations_.clear();
    patterns_.clear();
}

}  // namespace engine
