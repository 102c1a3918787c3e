/*
 * Assembles the gun shop from its parts and routes presses and touches to them, while drawing the
 * chosen gun's picture, rating bars, note and discount itself. A press on a state button first
 * shows the gun, then carries it, puts it back or asks to buy it, depending on the state the
 * button holds. The purchase and the lesson refer to this layer's iGold, so gold has one value for
 * all of them. Offers are loaded before the list is built, and the lesson starts last, when every
 * control exists.
 */
#include "shops/ShopScene2.h"

#include <algorithm>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "shops/GunPrices.h"
#include "ui/Builders.h"
#include "weapons/GunTable.h"

using namespace engine;
namespace layout = shop_layout;

Scene* ShopScene2::scene() { return Scene::wrapping<ShopScene2>(); }

int ShopScene2::gunPrice(int id) const { return GunPrices::today(id); }

ShopScene2::ShopScene2() {
    Layer::init();
    setTouchEnabled(true);
    iGold = store().getIntegerForKey(kKeyMyGold);
    GunPrices::loadOffers();

    // Added in the order they stack: the wall, the track, the chosen gun, the list, the plates
    // over the list's edges, the bottom bar and the buttons.
    topBar_.addWall();
    list_.addTrack();
    addChild(frameAt("shanghaijiage.png", layout::kRatingNames));
    // The only call that adds the empty bars. They carry no tag and are never removed, so asking
    // for them again would stack a second set.
    addRatingBars(1, true);
    addChild(frameAt("gun1.png", layout::kBigGunFirst), 1, kBigGunTag);
    list_.addRows([this](Ref* s) { callBackWithGun(s); }, [this](Ref* s) { callBackWithMenu(s); },
                  [this](bool dragging) { bDragging = dragging; });
    topBar_.addGold(iGold);
    carried_.addPanel([this](Ref* s) { callBackFromSelectList(s); });
    topBar_.addButtons([this](Ref* s) { callBackWithTop(s); });

    carried_.update();
    setKeyboardEnabled(true);
    lesson_.show();
}

bool ShopScene2::keyEscapeClicked() {
    topBar_.pressBack();
    return true;  // a shop never lets an escape leave the page
}

ShopScene2::~ShopScene2() {
    TextureCache::getInstance().removeAllTextures();  // the shop's pictures go with it
}

// The bars stand at heights 206, 166 and 126. Each old bar is removed by its tag before the new
// one goes in. The id must be a known gun, as the table entry is used unchecked.
void ShopScene2::addRatingBars(int id, bool withBackgrounds) {
    for (int i = 0; i < 3; ++i) {
        float y = layout::kRatingTopY - layout::kRatingPitch * i;
        removeChildByTag(kRatingTag + i);
        if (withBackgrounds) addChild(frameAt("xuecaoBG.png", {layout::kRatingBackX, y}));
        // One batch per bar: the bar is a crop of the full-length picture.
        SpriteBatchNode* batch = SpriteBatchNode::create("xuecao.png");
        addChild(batch, 0, kRatingTag + i);
        // A rating is a fraction of the full bar: 0.5 crops the picture to 227 of its 454 points.
        const float value = gunByShopId(id)->ratings[i];
        Sprite* bar = Sprite::createWithTexture(batch->getTexture(), Rect(0, 0, value * layout::kRatingLength, 34));
        bar->setAnchorPoint({0, 0.5f});
        bar->setPosition(layout::kRatingLeft, y);
        batch->addChild(bar);
    }
}

void ShopScene2::callBackWithGun(Ref* sender) {
    if (auto* node = dynamic_cast<Node*>(sender)) updateGunInfo(node->getTag());
}

void ShopScene2::callBackWithMenu(Ref* sender) {
    auto* item = dynamic_cast<MenuItemSprite*>(sender);
    if (!item) return;
    int id = item->getTag();
    if (id == 1) return;  // the basic gun is always carried
    log("tag==%d", id);
    updateGunInfo(id);
    // Read before anything changes the button. A state other than 0 or 1 means the gun is not
    // owned and leads to the purchase.
    int state = buttonState(item);
    log("status==%d", state);
    if (state == 0) {
        // The slot is emptied before take, so that the new gun finds room.
        if (CarriedGuns::full()) carried_.freeSlot(0);  // a fourth gun takes the place of the first
        list_.setState(item, 1);
        carried_.take(id);
        lesson_.carried(id);
    } else if (state == 1) {
        list_.setState(item, 0);
        carried_.putBack(id);
    } else {
        purchase_.ask(id);
    }
    store().flush();  // a gun taken or put back is saved at once
}

void ShopScene2::updateGunInfo(int id) {
    // Keeps a stray tag away from the gun table, whose result is used below without a check.
    if (id < 1 || id > 10) return;
    removeChildByTag(kBigGunTag);
    addChild(frameAt(formatKey("gun%d.png", id), layout::kBigGun), 1, kBigGunTag);
    addRatingBars(id, false);  // the empty bars behind stay

    // Removed whichever gun comes next, since the gun shown before may have left its note here.
    removeChildByTag(kSpecialTag);
    removeChildByTag(kOldSpecialTag);
    if (id == 2) {
        Sprite* special = frameAt("zi_223.png", layout::kGunNote);
        special->setAnchorPoint({0, 0});
        addChild(special, 100, kSpecialTag);
    }

    removeChildByTag(kDiscountTag);
    removeChildByTag(kPricePanelTag);
    for (int k = 0; k < 3; ++k) {
        // A gun already owned shows no discount, even when it is among today's three offers.
        if (zheID[k] != id || GunPurchase::owned(id)) continue;
        int p = GunPrices::discountPercent(zheNumb[k]);
        Sprite* zhe = frameAt(formatKey("zhePrice_%d.png", zheNumb[k]), layout::kGunNote);
        zhe->setAnchorPoint({0, 0});
        addChild(zhe, 100, kDiscountTag);
        Sprite* panel = frameAt("zi_price.png", layout::kPricePanel);
        panel->setAnchorPoint({0, 0});
        addChild(panel, 100, kPricePanelTag);
        // p is the percentage still to pay: a price of 5000 with p at 80 gives 4000. The division
        // is whole, so any fraction is dropped. The full price stands above it in grey.
        addPanelPrice(panel, intText(gunByShopId(id)->price * p / 100), 0, false);
        addPanelPrice(panel, intText(gunByShopId(id)->price), layout::kPanelFullPriceY, true);
    }
}

// On a 960-wide screen the room is 960 - 10 - 4 - (695 + 113) = 138. Six digits are 192 wide, so
// they shrink to 138 / 192, about 0.72; five are 160 wide and keep 0.8. The panel must already be
// placed with its anchor at the bottom left, because its position is taken as its left edge.
void ShopScene2::addPanelPrice(Node* panel, const std::string& text, float y, bool full) {
    constexpr float kLeft = layout::kPanelPriceLeft, kScale = 0.8f, kPad = 4, kScreenMargin = 10;
    LabelAtlas* label = LabelAtlas::create(text, "shopFont.png", 32, 41, '.');
    // At 0.8 six digits would end past the right edge of the screen: shrink what does not fit.
    const float room =
        Director::getInstance().getWinSize().width - kScreenMargin - kPad - (panel->getPositionX() + kLeft);
    const Size size = label->getContentSize();
    // An empty label has no width to divide by, so it keeps the normal scale.
    const float scale = size.width > 0 ? std::min(kScale, room / size.width) : kScale;
    label->setScale(scale);
    label->setAnchorPoint({0, 0});
    label->setPosition(kLeft, y);
    if (full) label->setColor({50, 50, 50});
    // A light plate under the digits: the grey full price cannot be read on the dark wall.
    LayerColor* plate =
        LayerColor::create({255, 246, 222, 235}, size.width * scale + 2 * kPad, size.height * scale + 2 * kPad);
    // The plate starts kPad left of and below the digits and is 2 * kPad larger, which leaves an
    // even rim of 4.
    plate->setPosition(kLeft - kPad, y - kPad);
    panel->addChild(plate, 0);
    panel->addChild(label, 1);
}

// Here the tag is the slot number, not a shop id.
void ShopScene2::callBackFromSelectList(Ref* sender) {
    if (auto* node = dynamic_cast<Node*>(sender)) carried_.freeSlot(node->getTag());
}

// The lesson must hear of the item tab first: go opens the item shop, which reads the step from
// the store as it is built.
void ShopScene2::callBackWithTop(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (node && node->getTag() == kItemTabTag) lesson_.leavingForItems();
    topBar_.go(sender);
}

// Every finger is passed on separately, and nothing happens if the list has no view.
void ShopScene2::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (ScrollView* list = list_.view())
        for (Touch* t : touches) list->onTouchBegan(t);
}

void ShopScene2::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (ScrollView* list = list_.view())
        for (Touch* t : touches) list->onTouchMoved(t);
}

void ShopScene2::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (ScrollView* list = list_.view())
        for (Touch* t : touches) list->onTouchEnded(t);
}
