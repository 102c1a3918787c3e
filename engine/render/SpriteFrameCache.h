// Sprite frames by name, filled from sprite sheets.
//
// Sheet format: an Apple XML plist with
//   frames   -> dict: frame name -> dict {
//                 frame      "{{x,y},{w,h}}"  rectangle in the texture, pixels, origin top left
//                 offset     "{x,y}"          (optional) trimmed centre minus original centre
//                 sourceSize "{w,h}"          (optional) the untrimmed picture, default w x h
//                 rotated    false            (rotated frames are refused) }
//   metadata -> dict { textureFileName "Sheet.png" } the texture, beside the plist
// A malformed or missing sheet logs one line and adds nothing; a bad frame entry logs one line
// and is skipped. Adding a frame under a known name replaces it. Asking for an unknown name
// logs one line and yields nullptr.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    // Loads a sheet and its texture; returns the number of frames added.
    size_t addSpriteFramesWithFile(const std::string& plist);
    // Loads a sheet whose frames live in the given texture.
    size_t addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }
    // Every frame name, sorted (for tests and tools).
    std::vector<std::string> frameNames() const;
    // Counts the changes that can make a frame looked up earlier stale (a name replaced or
    // removed): whoever keeps frames looked up by name compares it to know when to look again.
    unsigned long generation() const { return generation_; }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    unsigned long generation_ = 0;
};

}  // namespace engine
