/*
 * Makes sprites from the file names and passes them to createWithInit with a fresh item, the
 * shorter overload going through the longer with an empty disabled name.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/render/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile, Handler handler) {
    return create(normalFile, selectedFile, std::string(), std::move(handler));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Handler handler) {
    // Null leaves the disabled slot empty, and updateImages then falls back to the normal image.
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return createWithInit(new MenuItemImage(), Sprite::create(normalFile), Sprite::create(selectedFile), disabled,
                          std::move(handler));
}

}  // namespace engine
