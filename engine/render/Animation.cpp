/*
 * Builds frame lists from ready frames or from numbered names looked up in the sprite-frame cache.
 * Frames go in through addSpriteFrame, which drops nulls, so a list can end up shorter than the
 * count asked for.
 */
#include "engine/render/Animation.h"

#include <cstdio>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    return a;
}

Animation* Animation::createWithFramePattern(const char* pattern, int count, float delayPerUnit) {
    Animation* a = create();
    a->setDelayPerUnit(delayPerUnit);
    // Numbering starts at 1: "hit_%02d.png" with count 3 asks for hit_01.png to hit_03.png.
    for (int i = 1; i <= count; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, pattern, i);
        a->addSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(name));
    }
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

}  // namespace engine
