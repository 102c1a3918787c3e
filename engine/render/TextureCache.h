// Textures by file name, loaded once through the director's renderer. A missing or unreadable
// file logs one line and yields nullptr; the sprite that asked stays empty.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache& getInstance();
    // Loads (or finds) the image file `name` under the resource root.
    Texture2D* addImage(const std::string& name);
    // Registers a texture made elsewhere under `key`.
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    // Forgets every texture; textures still used by sprites or frames live on through them.
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
