/*
 * Makes ready-placed nodes and number texts for the screens. The nodes come back without a parent,
 * so the caller adds them to its scene; menuAtOrigin alone joins nodes, taking the finished
 * buttons as its items.
 */
#include "ui/Builders.h"

#include <cstdio>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

Sprite* frameAt(const std::string& frame, const Vec2& at) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    return sprite;
}

MenuItemSprite* frameButton(const std::string& normal, const std::string& pressed, const Vec2& at, int tag,
                            MenuItem::Handler handler) {
    auto* item = MenuItemSprite::create(Sprite::createWithSpriteFrameName(normal),
                                        Sprite::createWithSpriteFrameName(pressed), std::move(handler));
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(at);
    item->setTag(tag);
    return item;
}

// Builds the centred button, then moves its anchor while the position stays: anchor {0, 0} puts
// the lower left corner on `at`.
MenuItemSprite* frameButton(const std::string& normal, const std::string& pressed, const Vec2& anchor, const Vec2& at,
                            int tag, MenuItem::Handler handler) {
    MenuItemSprite* item = frameButton(normal, pressed, at, tag, std::move(handler));
    item->setAnchorPoint(anchor);
    return item;
}

Menu* menuAtOrigin(std::initializer_list<MenuItem*> items) {
    Menu* menu = Menu::create(items);
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    return menu;
}

LabelAtlas* atlasNumber(int value, const std::string& atlas, int w, int h, const Vec2& anchor, const Vec2& at) {
    LabelAtlas* label = LabelAtlas::create(intText(value), atlas, w, h, '.');
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

std::string intText(int value) {
    // Room for the longest 32-bit value, "-2147483648", 11 characters and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return buf;
}

std::string clockText(int seconds) {
    char text[32];
    // For example 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, "01:02:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

bool pressIfLive(MenuItem* item) {
    if (!item || !item->isEnabled() || !item->isVisible()) return false;
    auto* menu = dynamic_cast<Menu*>(item->getParent());
    if (!menu || !menu->isEnabled() || !menu->isVisible()) return false;
    // The handler may replace the scene, so the item is not touched after this.
    item->activate();
    return true;
}
