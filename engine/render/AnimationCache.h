// The process-wide registry of animations by name. Adding under a known name replaces the
// earlier animation; asking for an unknown name logs one line and yields nullptr.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Animation;

class AnimationCache {
public:
    static AnimationCache& getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;
    bool hasAnimation(const std::string& name) const { return animations_.count(name) != 0; }
    void removeAnimationByName(const std::string& name);
    void removeAll();
    size_t size() const { return animations_.size(); }

private:
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
