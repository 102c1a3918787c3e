// Any bytes as a plist: the parser, then the same file as a shape file and as a sprite sheet.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/PlistParser.h"
#include "engine/physics/ShapeCache.h"
#include "engine/render/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Value doc;
    std::string error;
    engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), doc, error);
    const std::string path = fuzz::writeInput("input.plist", data, size);
    engine::ShapeCache::getInstance().addShapesWithFile(path);
    engine::ShapeCache::getInstance().clear();
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(path, nullptr);
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
