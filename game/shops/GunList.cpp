/*
 * Builds the shop's scrolling gun list and keeps each row's price and button in step with what the
 * player owns and carries. Nodes are found again by tag, from the shop to the list, to the row
 * tagged with its shop id, to the menu and button inside it, so those tags must stay as addRows
 * sets them. addTrack comes before addRows, which ties the track and knob to the scroll view.
 * Afterwards showBought and setState refresh single rows, and buttonState reads back what setState
 * stored.
 */
#include "shops/GunList.h"

#include <algorithm>
#include <cstdlib>

#include "app/GameGlobals.h"
#include "bridge/EncodeUtil.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "shops/CarriedGuns.h"
#include "shops/GunPrices.h"
#include "shops/GunPurchase.h"
#include "shops/ShopLayout.h"
#include "shops/ShopScene2.h"
#include "ui/Builders.h"
#include "weapons/GunTable.h"

using namespace engine;
namespace layout = shop_layout;

namespace {
constexpr float kWasScale = 0.65f;  // the struck-out full price beside a sale price
constexpr float kOwnedFontSize = 26;
constexpr float kFlingFactor = 20;  // a flick carries the list on by twenty times the last move
constexpr float kFlingSeconds = 0.2f;

LabelAtlas* shopDigits(const std::string& text) { return LabelAtlas::create(text, "shopFont.png", 32, 41, '.'); }

void setMenuEnabled(Node* menu, bool on) {
    // A null node or one that is not a Menu fails the cast and is skipped, so callers need not
    // check.
    if (auto* m = dynamic_cast<Menu*>(menu)) m->setEnabled(on);
}
}  // namespace

void GunList::addTrack() {
    Sprite* track = frameAt("huadongtiao.png", layout::kTrack);
    shop_.addChild(track, 0, ShopScene2::kTrackTag);
    track->addChild(frameAt("huadonganniu.png", layout::kKnobAtFirstGun), 1, ShopScene2::kKnobTag);
}

void GunList::addRows(MenuItem::Handler onGun, MenuItem::Handler onState, std::function<void(bool)> onDrag) {
    // The list's buttons take touches only where the list shows, after the bars over its edges;
    // a drag from anywhere on it, or on its track, scrolls it and moves the track's knob.
    ScrollView* list = ScrollView::create();
    list->setViewRect(layout::kListWindow);
    Node* track = shop_.getChildByTag(ShopScene2::kTrackTag);
    if (track) {
        const Size size = track->getContentSize();
        // The track's position is taken as its centre: at x 100 and 20 wide, the drag area runs
        // from 90 to 110.
        list->addDragArea(Rect(track->getPositionX() - size.width / 2, track->getPositionY() - size.height / 2,
                               size.width, size.height));
        list->setKnob(track->getChildByTag(ShopScene2::kKnobTag), layout::kKnobAtFirstGun, layout::kKnobAtLastGun);
    }
    list->setScrollRange(layout::kListLowest, layout::kListHighest, kFlingFactor, kFlingSeconds);
    list->setDragHandler([onDrag](ScrollView::DragPhase phase, Touch*) {
        // Every phase but Ended reports true, so the listener hears false once the finger's drag
        // is over.
        if (onDrag) onDrag(phase != ScrollView::DragPhase::Ended);
    });
    list->setPosition(layout::kListOpen);
    // The list must hang under the shop before the rows are filled, because showPrice looks its
    // row up from the shop.
    shop_.addChild(list, 0, ShopScene2::kListTag);
    for (int i = 1; i <= 10; ++i) {
        Sprite* item = frameAt("leftBanZi.png", {0, -layout::kRowPitch * (i - 1)});
        list->addChild(item, 0, i);
        for (int k = 0; k < 3; ++k) {
            // Relies on the offers being loaded into zheID already. A gun named by two offers gets
            // two badges under the same tag, which is why showBought removes them in a loop.
            if (zheID[k] != i || GunPurchase::owned(i)) continue;
            Sprite* badge = frameAt("tehui.png", layout::kRowBadge);
            badge->setAnchorPoint({0, 0});
            item->addChild(badge, 100, ShopScene2::kBadgeTag);
        }
        item->addChild(menuAtOrigin({frameButton("gunkuangzi.png", "gunkuangzi1.png", layout::kRowGun, i, onGun)}), 0,
                       ShopScene2::kGunMenuTag);
        item->addChild(frameAt(formatKey("logo_gun_%d.png", i), layout::kRowGun));
        showPrice(i);

        // Gun 1 always counts as carried. For the rest carrying is tested before owning, so an
        // owned gun in a slot gets 1, an owned gun outside the slots 0, and an unowned one -1.
        const int state = i == 1 || CarriedGuns::carries(i) ? 1 : GunPurchase::owned(i) ? 0 : -1;
        MenuItemSprite* button = frameButton("bugButton.png", "bugButton1.png", layout::kRowState, i, onState);
        button->setAnchorPoint({1, 1});
        setState(button, state);
        item->addChild(menuAtOrigin({button}), 1, ShopScene2::kStateMenuTag);
    }
}

ScrollView* GunList::view() const { return dynamic_cast<ScrollView*>(shop_.getChildByTag(ShopScene2::kListTag)); }

Node* GunList::row(int id) const {
    Node* list = shop_.getChildByTag(ShopScene2::kListTag);
    return list ? list->getChildByTag(id) : nullptr;
}

MenuItemSprite* GunList::stateButton(int id) const {
    Node* item = row(id);
    Node* menu = item ? item->getChildByTag(ShopScene2::kStateMenuTag) : nullptr;
    return menu ? dynamic_cast<MenuItemSprite*>(menu->getChildByTag(id)) : nullptr;
}

// A missing button or missing user data reads as -1, not owned. The cast is unchecked, so a
// button's user data must be null or point to a std::string.
int GunList::buttonState(const Node* button) {
    auto* text = button ? static_cast<const std::string*>(button->getUserData()) : nullptr;
    return text ? std::atoi(text->c_str()) : -1;
}

void GunList::setState(MenuItemSprite* button, int state) {
    setFrames(button, state);
    int id = button->getTag();
    // The tag indexes the eleven entries of stateTexts_; a button with a tag outside 0..10 gets
    // its pictures but no stored state.
    if (id < 0 || id > 10) return;
    stateTexts_[id] = intText(state);
    // The button holds only a pointer into this object's array, so the GunList must live as long
    // as its buttons are read.
    button->setUserData(&stateTexts_[id]);
}

void GunList::setFrames(MenuItemSprite* button, int state) {
    const char* normal = state == 1 ? "selectButton.png" : state == 0 ? "noselectButton.png" : "bugButton.png";
    const char* selected = state == 1 ? "selectButton1.png" : state == 0 ? "noselectButton1.png" : "bugButton1.png";
    button->setNormalImage(Sprite::createWithSpriteFrameName(normal));
    button->setSelectedImage(Sprite::createWithSpriteFrameName(selected));
}

void GunList::showPrice(int id) {
    Node* item = row(id);
    if (!item) return;
    // The whole field goes first, so calling this again replaces the old price instead of drawing
    // over it.
    item->removeChildByTag(ShopScene2::kListPriceTag);
    Node* field = Node::create();
    item->addChild(field, 0, ShopScene2::kListPriceTag);
    if (id == 1 || GunPurchase::owned(id)) {
        Label* mine = Label::create(EncodeUtil::strToUTF8("Owned"), "MarkerFelt-Thin", kOwnedFontSize);
        mine->setColor({255, 236, 160});
        mine->setAnchorPoint({0.5f, 0.5f});
        mine->setPosition(layout::kPriceFieldCentre);
        field->addChild(mine);
        return;
    }
    const std::string full = intText(gunByShopId(id)->price);
    const std::string today = intText(GunPrices::today(id));
    LabelAtlas* price = shopDigits(today);
    price->setAnchorPoint({1, 0.5f});
    field->addChild(price);
    // An offer whose discount number is outside 0..3 leaves the price at 100 percent, so it is
    // drawn as an ordinary price with the coin.
    if (today == full) {
        Sprite* coin = frameAt("jb.png", layout::kPriceCoin);
        coin->setAnchorPoint({0, 0.5f});
        field->addChild(coin);
        price->setScale(0.8f);
        price->setPosition(layout::kPriceRight, layout::kPriceY);
        return;
    }
    // On sale: today's price, and to its left the full one, smaller, grey and struck out, over
    // the whole field (the coin's place too). Both shrink together until they fit beside the
    // gun's box.
    LabelAtlas* was = shopDigits(full);
    const float wide = price->getContentSize().width + kWasScale * was->getContentSize().width;
    // For 750 beside a full 1000, at 32 a digit, the width is 96 + 0.65 * 128 = 179.2. Room for
    // 120 would give a scale of about 0.67; room for 200 would give 1.12, held down to 0.8.
    const float scale = std::min(0.8f, (layout::kSalePriceRight - layout::kPriceLeft - layout::kPriceGap) / wide);
    price->setScale(scale);
    price->setPosition(layout::kSalePriceRight, layout::kPriceY);
    was->setScale(scale * kWasScale);
    was->setColor({190, 190, 190});
    was->setAnchorPoint({1, 0.5f});
    // The full price ends one gap to the left of where the scaled sale price begins.
    const float wasRight = layout::kSalePriceRight - price->getContentSize().width * scale - layout::kPriceGap;
    was->setPosition(wasRight, layout::kPriceY);
    field->addChild(was);
    const float wasWidth = was->getContentSize().width * scale * kWasScale;
    LayerColor* strike = LayerColor::create({200, 40, 30, 255}, wasWidth + 4, 3);
    // The line sticks out 2 beyond the number on both sides, hence the 4 added to its width.
    strike->setPosition(wasRight - wasWidth - 2, layout::kPriceY - 1);
    field->addChild(strike, 1);
}

// The gun's unlock key must be set before this call, since showPrice asks GunPurchase::owned and
// would otherwise draw the price again.
void GunList::showBought(int id) {
    Node* item = row(id);
    if (!item) return;
    while (item->getChildByTag(ShopScene2::kBadgeTag)) item->removeChildByTag(ShopScene2::kBadgeTag);
    showPrice(id);
    if (MenuItemSprite* button = stateButton(id)) setState(button, 0);
}

void GunList::leaveLive(int liveRow) {
    for (int i = 1; i <= 10; ++i) {
        Node* item = row(i);
        if (!item) continue;
        setMenuEnabled(item->getChildByTag(ShopScene2::kGunMenuTag), false);
        // Rows start at 1, so a liveRow of 0 matches none and turns every state button off.
        setMenuEnabled(item->getChildByTag(ShopScene2::kStateMenuTag), i == liveRow);
    }
}
