#include "engine/render/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/render/Animation.h"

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

void AnimationCache::removeAnimationByName(const std::string& name) { animations_.erase(name); }
void AnimationCache::removeAll() { animations_.clear(); }

}  // namespace engine
