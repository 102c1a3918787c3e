/*
 * Keeps up to three image nodes as children of a menu item and makes visible the one that fits its
 * state. Every setter and state change ends in updateImages, so visibility is worked out afresh
 * from the base item's flags and the slots. The setters swap children through replaceImage, which
 * accepts null for an empty slot.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

namespace {
// Below every child the game adds to an item (labels on buttons).
constexpr int kImageZ = -1000000;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Handler handler) {
    return create(normal, selected, nullptr, std::move(handler));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Handler handler) {
    return createWithInit(new MenuItemSprite(), normal, selected, disabled, std::move(handler));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Handler handler) {
    MenuItem::init(std::move(handler));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same node again must stop here: going on would remove the child with cleanup and
    // then add it back.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (!image) return;
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image, kImageZ);
}

void MenuItemSprite::setNormalImage(Node* image) {
    // The box follows this image alone; clearing it with null gives the item an empty size.
    replaceImage(normal_, image);
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImages reads the state back through isSelected().
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::updateImages() {
    // The normal image is the fallback, so an enabled, pressed item without a selected image keeps
    // showing it.
    Node* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
