/*
 * Fills a map from frame name to sprite frame out of plist sheets and answers lookups from it. The
 * one-argument loader works out which texture the sheet needs, gets it from the texture cache and
 * hands over to the two-argument loader, which parses the sheet again and turns its entries into
 * frames. The map holds a reference to each frame, and a generation counter rises when a stored
 * name is replaced or removed, so holders of frames looked up earlier can notice.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/PlistFile.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

namespace {
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    Value doc = loadPlistFile(plist);
    if (doc.isNull()) return 0;
    std::string textureName = doc["metadata"]["textureFileName"].asString();
    if (textureName.empty()) {
        // Without a name the texture is the plist's own name with .png.
        size_t dot = plist.find_last_of('.');
        // "ui/menu.plist" gives "ui/menu.png". Without a dot, find_last_of yields npos and substr
        // keeps the whole path.
        textureName = plist.substr(0, dot) + ".png";
    } else {
        // The stated name is relative to the sheet: "Sheet.png" named in "ui/menu.plist" becomes
        // "ui/Sheet.png".
        textureName = directoryOf(plist) + textureName;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(textureName);
    if (!texture) {
        log("SpriteFrameCache: sheet \"%s\" has no texture \"%s\"", plist.c_str(), textureName.c_str());
        return 0;
    }
    return addSpriteFramesWithFile(plist, texture);
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    Value doc = loadPlistFile(plist);
    const Value& frames = doc["frames"];
    if (frames.type() != Value::Type::Map) {
        if (!doc.isNull()) log("SpriteFrameCache: sheet \"%s\" has no frames dictionary", plist.c_str());
        return 0;
    }
    size_t added = 0;
    for (const auto& [name, entry] : frames.asMap()) {
        Rect rect = rectFromString(entry["frame"].asString());
        if (rect.size.width <= 0 || rect.size.height <= 0 || entry["rotated"].asBool()) {
            log("SpriteFrameCache: bad frame \"%s\" in \"%s\"", name.c_str(), plist.c_str());
            continue;
        }
        Vec2 offset = pointFromString(entry["offset"].asString());
        Size source = sizeFromString(entry["sourceSize"].asString());
        if (source.width <= 0 || source.height <= 0) source = rect.size;
        SpriteFrame* frame = SpriteFrame::create(texture, rect, offset, source);
        frame->setName(name);
        // Only a replacement counts: a new name cannot outdate a frame someone already holds.
        if (frames_.count(name)) ++generation_;
        frames_[name] = frame;
        ++added;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    if (frames_.count(name)) ++generation_;
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    // The pointer is borrowed from the map, so a caller that keeps it past a removal or
    // replacement needs its own reference.
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (frames_.erase(name)) ++generation_;
}
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    ++generation_;
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    names.reserve(frames_.size());
    for (const auto& kv : frames_) names.push_back(kv.first);
    return names;
}

}  // namespace engine
