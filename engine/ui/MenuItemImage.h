// A menu item made from image files: normal, selected and (optionally) disabled. A missing file
// logs one line and leaves that image empty; the item still stands, with no size if it is the
// normal image.
#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Handler handler = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Handler handler = nullptr);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
