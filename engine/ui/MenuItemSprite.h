// A menu item shown by two or three nodes (usually sprites): the normal image, the selected image
// shown while a finger is down on the item, and the disabled image shown while it is disabled
// (the normal one when there is none). The item's box is the normal image's size; the images sit
// at its bottom-left corner, below any other child of the item. Opacity and colour cascade to them.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Handler handler = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Handler handler = nullptr);
    bool init(Node* normal, Node* selected, Node* disabled, Handler handler);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSprite() = default;

private:
    // Replaces one image child (slot) by `image`.
    void replaceImage(Node*& slot, Node* image);
    // Shows the one image that fits the state.
    void updateImages();

    Node* normal_ = nullptr;  // children of this item
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
