/*
 * Maps names to textures and holds a reference to each, so a name is decoded by the renderer on
 * the first request and looked up after that.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/ImageEnd.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    // Allocated once and never deleted, so the cached textures are not released during static
    // destruction.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    const std::string full = FileUtils::getInstance().fullPathForFilename(name);
    int w = 0, h = 0;
    auto backend = Director::getInstance().getRenderer()->loadImage(full, w, h);
    if (!backend) {
        // The failure is not stored: the next request for this name tries the file again and logs
        // again.
        log("TextureCache: cannot load image \"%s\"", name.c_str());
        return nullptr;
    }
    // Drawn anyway (the part that is there), but said once, naming the file to replace.
    if (isImageCutShort(full)) log("TextureCache: image \"%s\" is cut short; part of it shows blank", full.c_str());
    Texture2D* tex = Texture2D::create(std::move(backend), w, h);
    // The path is the name as requested, equal to the map key, not the resolved full path.
    tex->setPath(name);
    textures_[name] = tex;
    return tex;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    // Replaces a texture already held under this key; a null texture leaves the old entry in
    // place.
    if (texture) textures_[key] = texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }
void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
