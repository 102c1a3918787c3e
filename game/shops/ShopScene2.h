// The gun shop: the loadout screen between the level select and the battle. It lists the ten
// guns by shop id with their prices and today's discounts, sells them for gold, lets the player
// carry up to three of them (keys "select_gun_0..2", shop ids) next to the free basic gun, shows
// a gun's three rating bars, and carries three steps of the shop tutorial ("Teach" 0, 1, 2).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class MenuItemSprite;
class Scene;
class Touch;
}  // namespace engine

class ShopScene2 : public engine::Layer {
public:
    // ---- tags and z-orders --------------------------------------------------------------------
    static constexpr int kTopMenuTag = 222;  // the top bar, with the four buttons below
    static constexpr int kGunTabTag = 1;     // this shop
    static constexpr int kItemTabTag = 2;
    static constexpr int kBackTag = 3;
    static constexpr int kStartTag = 4;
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
    static constexpr int kGoldTag = 2423423;     // the gold label
    static constexpr int kHandTag = 6000;        // the tutorial's pointing hand
    static constexpr int kHandZ = 10000;
    static constexpr int kSparksZ = 4456465;   // the purchase sparkle
    static constexpr int kMessageZ = 1111111;  // the message plate
    // The list item's price field: the digits end at kPriceRight, left of the coin, and keep
    // clear of the gun's box that ends at kPriceLeft.
    static constexpr float kPriceLeft = 152, kPriceRight = 288, kPriceGap = 8;
    static constexpr float kSalePriceRight = 332;  // a sale's prices take the coin's place too
    static constexpr float kWasScale = 0.65f;      // the struck-out full price beside a sale price
    static constexpr float kOwnedFontSize = 26;
    static constexpr engine::Vec2 kPriceFieldCentre{228, 35};

    static engine::Scene* scene();

    ShopScene2();
    ~ShopScene2() override;

    // Percentage paid for discount number 0..3.
    static int discountPercent(int zheNumber);
    // Today's price of shop id `id` (1..10): the full price times the last matching discount of
    // zheID/zheNumb over 100, in integer arithmetic.
    int gunPrice(int id) const;

    // A gun picture of the list: shows that gun's information.
    void callBackWithGun(engine::Ref* sender);
    // A gun's state button: buy, carry or put back.
    void callBackWithMenu(engine::Ref* sender);
    // A slot of the carried-guns panel: puts its gun back.
    void callBackFromSelectList(engine::Ref* sender);
    // The top menu: this tab, item tab, back, start.
    void callBackWithTop(engine::Ref* sender);

    void updateGunInfo(int id);
    // The price field of list item `id`: "Owned" for a gun the player has, else today's price
    // with the coin, and on a sale the full price struck out beside it.
    void showListPrice(int id);
    void updateSelectGunList();
    void addGunToList(int id);
    void removeGunFromList(int id);
    void removeGunFromSelectList(int slot);
    // "Buy1" plate; the purchase itself follows 0.1 s later.
    void showMsg();
    void callBackWithBuy_Effect();
    void showMsgNoGold();
    void ShowTeach();
    void onSetSprite(const std::string& frame, const engine::Vec2& point);
    // Observer of "UpDataGold": reloads the gold and redraws its label.
    void UpDataGold(engine::Ref* sender);

    // A keyboard's Esc: what the back button does (nothing while a tutorial step has disabled it).
    bool keyEscapeClicked() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // The state button of list item `id` (1..10), or nullptr.
    engine::MenuItemSprite* stateButton(int id) const;
    // The state a button holds in its user data: 1 carried, 0 owned, -1 not owned.
    static int buttonState(const engine::Node* button);

    int iGold = 0;
    int iBuyGun = 0;
    float fDragSpeed = 0;
    bool bDragging = false;
    engine::Vec2 ptLastTouch;
    // Per shop id - 1: rating 1, rating 2, rating 3, price.
    std::array<std::array<std::string, 4>, 10> arrGunInfo;

private:
    // Writes `state` as "%d" into the text the button's user data points at.
    void setButtonState(engine::MenuItemSprite* button, int state);
    // Gives the button the frames of `state`: 1 carried, 0 owned, -1 not owned.
    static void setButtonFrames(engine::MenuItemSprite* button, int state);
    // The three rating bars of shop id `id` (tags kRatingTag + 0..2), first with their empty bars behind.
    void addRatingBars(int id, bool withBackgrounds);
    // The list's drags: a finger that went down on the list or its track and moved past the slop.
    void dragList(engine::ScrollView::DragPhase phase, engine::Touch* touch);
    void beginDrag(const engine::Vec2& point);
    // The discount panel's price labels: shrunk to end inside the screen, on light plates.
    void addPanelPrice(engine::Node* panel, const std::string& text, float y, bool full);
    // Where the scroll knob stands for list height `y`.
    static engine::Vec2 knobPosition(float y);

    std::array<std::string, 11> szState;  // the texts the state buttons' user data point at
};
