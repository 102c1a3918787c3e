// The process-wide registry of animations by name. Adding under a known name replaces the
// earlier animation; asking for an unknown name logs one line and yields nullptr.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/base/Ref.h"

namespace engine {

class Animation;

class AnimationCache {
public:
    static AnimationCache& getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;
    bool hasAnimation(const std::string& name) const { return animations_.count(name) != 0; }
    // The animation of frames named by `pattern` (see Animation::createWithFramePattern), played
    // `loops` times: built on the first call and shared after, so an effect shown on every hit
    // formats and looks up its frame names once. An animation that misses frames is not kept, and
    // all are built again once the sprite-frame cache has replaced or removed frames.
    Animation* framePattern(const char* pattern, int count, float delayPerUnit, unsigned loops = 1);
    void removeAnimationByName(const std::string& name);
    void removeAll();
    size_t size() const { return animations_.size(); }

private:
    std::map<std::string, RefPtr<Animation>> animations_;
    // By pattern, count, delay and loops; looked up without copying the pattern.
    using PatternKey = std::tuple<std::string, int, float, unsigned>;
    using PatternView = std::tuple<std::string_view, int, float, unsigned>;
    struct PatternOrder {
        using is_transparent = void;
        static PatternView view(const PatternView& v) { return v; }
        static PatternView view(const PatternKey& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)};
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
    };
    std::map<PatternKey, RefPtr<Animation>, PatternOrder> patterns_;
    unsigned long patternFramesGeneration_ = 0;  // the frame cache's generation they were built in
};

}  // namespace engine
