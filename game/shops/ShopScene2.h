// The gun shop: the loadout screen between the level select and the battle. It lists the ten
// guns by shop id with their prices and today's discounts, sells them for gold, lets the player
// carry up to three of them (keys "select_gun_0..2", shop ids) next to the free basic gun, shows
// a gun's three rating bars, and carries three steps of the shop tutorial ("Teach" 0, 1, 2).
// The layer puts together the pieces that do each: the top bar, the list, the carried guns,
// buying and the lesson; it shows the chosen gun itself.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "shops/CarriedGuns.h"
#include "shops/GunList.h"
#include "shops/GunPurchase.h"
#include "shops/GunShopLesson.h"
#include "shops/ShopLayout.h"
#include "shops/ShopTopBar.h"

namespace engine {
class MenuItemSprite;
class Scene;
class Touch;
}  // namespace engine

class ShopScene2 : public engine::Layer {
public:
    // ---- tags and z-orders: where the built-in player and the tests find the pieces -----------
    static constexpr int kTopMenuTag = ShopTopBar::kTopMenuTag;  // the top bar's four buttons
    static constexpr int kGunTabTag = ShopTopBar::kGunTabTag;    // this shop
    static constexpr int kItemTabTag = ShopTopBar::kItemTabTag;
    static constexpr int kBackTag = ShopTopBar::kBackTag;
    static constexpr int kStartTag = ShopTopBar::kStartTag;
    static constexpr int kGoldTag = ShopTopBar::kGoldTag;
    static constexpr int kMessageZ = ShopTopBar::kMessageZ;
    static constexpr int kBigGunTag = 11;        // the chosen gun's big picture
    static constexpr int kListTag = 12;          // the scrolling list; its items are tagged by shop id
    static constexpr int kGunMenuTag = 0;        // in a list item: the menu of the gun picture
    static constexpr int kStateMenuTag = 100;    // in a list item: the menu of the state button
    static constexpr int kBadgeTag = 1000;       // in a list item: today's offer badge
    static constexpr int kListPriceTag = 1001;   // in a list item: its price (or "owned") with the coin
    static constexpr int kCarriedTag = 15;       // the carried-guns panel
    static constexpr int kRatingTag = 777;       // + 0..2: the three rating bars
    static constexpr int kTrackTag = 1009;       // the scroll track
    static constexpr int kKnobTag = 1010;        // its knob
    static constexpr int kDiscountTag = 1111;    // the discount picture of the chosen gun
    static constexpr int kPricePanelTag = 1112;  // its discounted and full prices
    static constexpr int kSpecialTag = 1113;     // the laser's special note
    static constexpr int kOldSpecialTag = 1114;  // nothing carries it any more; cleared with the note
    static constexpr int kHandTag = 6000;        // the tutorial's pointing hand
    static constexpr int kHandZ = 10000;
    static constexpr int kSparksZ = 4456465;                      // the purchase sparkle
    static constexpr float kPriceLeft = shop_layout::kPriceLeft;  // a list price keeps right of this

    static engine::Scene* scene();

    ShopScene2();
    ~ShopScene2() override;

    // Today's price of shop id `id` (1..10).
    int gunPrice(int id) const;

    // A gun picture of the list: shows that gun's information.
    void callBackWithGun(engine::Ref* sender);
    // A gun's state button: buy, carry or put back.
    void callBackWithMenu(engine::Ref* sender);
    // A slot of the carried-guns panel: puts its gun back.
    void callBackFromSelectList(engine::Ref* sender);
    // The top menu: this tab, item tab, back, start.
    void callBackWithTop(engine::Ref* sender);

    // The chosen gun: its big picture, rating bars, the laser's note and today's discount.
    void updateGunInfo(int id);

    // A keyboard's Esc: what the back button does (nothing while a tutorial step has disabled it).
    bool keyEscapeClicked() override;

    // Touches that reach the layer go to the list, which takes a finger only where it would from
    // the dispatcher: one it has refused there passes through again.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // The state button of list item `id` (1..10), or nullptr.
    engine::MenuItemSprite* stateButton(int id) const { return list_.stateButton(id); }
    // The state a button holds in its user data: 1 carried, 0 owned, -1 not owned.
    static int buttonState(const engine::Node* button) { return GunList::buttonState(button); }

    int iGold = 0;
    bool bDragging = false;  // a finger is scrolling the list (the list's drag says so)

private:
    // The three rating bars of shop id `id` (tags kRatingTag + 0..2), first with their empty bars behind.
    void addRatingBars(int id, bool withBackgrounds);
    // The discount panel's price labels: shrunk to end inside the screen, on light plates.
    void addPanelPrice(engine::Node* panel, const std::string& text, float y, bool full);

    ShopTopBar topBar_{*this, ShopTopBar::Tab::Guns};
    GunList list_{*this};
    CarriedGuns carried_{*this, list_};
    GunPurchase purchase_{*this, topBar_, list_, iGold};
    GunShopLesson lesson_{*this, topBar_, list_, iGold};
};
