// Where the two shops put their pieces, in design points (960 x 640, origin bottom left). A
// piece inside another (a row of the gun list, an item's button, the lock panel's text) is
// placed in its parent's space.
#pragma once

#include "engine/base/Geometry.h"

namespace shop_layout {

using engine::Rect;
using engine::Vec2;

// ---- both shops: the wall, the plates, the top bar's buttons and the gold ------------------
inline constexpr Vec2 kWall{480, 240};
inline constexpr Vec2 kTopPlate{480, 578};
inline constexpr Vec2 kBottomPlate{480, 50};
inline constexpr Vec2 kGunTab{172, 578};
inline constexpr Vec2 kItemTab{393, 578};
inline constexpr Vec2 kBack{106, 45};
inline constexpr Vec2 kStart{854, 45};
inline constexpr Vec2 kCoin{680, 590};
inline constexpr Vec2 kGold{710, 590};          // the label's left end
inline constexpr float kMessageBelowTop = 150;  // the message plate's centre, under the screen's top

// ---- the gun shop: the list and its track ---------------------------------------------------
inline constexpr Vec2 kTrack{393, 300};
// The knob, in the track's space: at the top with the list at its first gun, at the bottom with
// the list at its last.
inline constexpr Vec2 kKnobAtFirstGun{21, 351};
inline constexpr Vec2 kKnobAtLastGun{21, 26};
inline constexpr Vec2 kListOpen{180, 450};  // where the list stands as the shop opens
// The list slides between these heights: first gun at the top, last gun at the bottom.
inline constexpr float kListLowest = 440;
inline constexpr float kListHighest = 1325;
// The part of the screen where the list shows, between the top plate and the bottom plate.
inline constexpr Rect kListWindow(0, 87, 359, 404);
inline constexpr float kRowPitch = 130;  // row k (1..10) stands kRowPitch * (k - 1) under the first
// In a row: today's offer badge (its bottom left), the gun's picture, the state button's top right.
inline constexpr Vec2 kRowBadge{80, 8};
inline constexpr Vec2 kRowGun{80, 61};
inline constexpr Vec2 kRowState{340, 110};
// A row's price field: the digits end at kPriceRight, left of the coin, and keep clear of the
// gun's box that ends at kPriceLeft; a sale's two prices take the coin's place too.
inline constexpr float kPriceLeft = 152, kPriceRight = 288, kPriceGap = 8;
inline constexpr float kSalePriceRight = 332;
inline constexpr float kPriceY = 35;
inline constexpr Vec2 kPriceCoin{300, 35};  // its left end
inline constexpr Vec2 kPriceFieldCentre{228, 35};
inline constexpr Vec2 kSparksFromRow{40, 0};  // a purchase's sparkle, from its row's centre

// ---- the gun shop: the chosen gun ------------------------------------------------------------
inline constexpr Vec2 kRatingNames{453, 167};
inline constexpr Vec2 kBigGunFirst{717, 352};  // the basic gun as the shop opens
inline constexpr Vec2 kBigGun{680, 352};       // any gun looked at since
inline constexpr float kRatingBackX = 717;     // the empty bars' centre
inline constexpr float kRatingLeft = 490;      // the bars' left end
inline constexpr float kRatingTopY = 206, kRatingPitch = 40;
inline constexpr float kRatingLength = 454;    // a full bar
inline constexpr Vec2 kGunNote{430, 355};      // the discount or special note's bottom left
inline constexpr Vec2 kPricePanel{695, 220};   // the discount's price panel's bottom left
inline constexpr float kPanelPriceLeft = 113;  // its prices, in the panel's space
inline constexpr float kPanelFullPriceY = 50;

// ---- the gun shop: the carried guns and the lessons -----------------------------------------
inline constexpr Vec2 kCarriedPanel{480, 50};
inline constexpr Vec2 kFirstSlot{82, 49};  // in the panel's space
inline constexpr float kSlotPitch = 143;
inline constexpr Vec2 kGunShopHand[3] = {{854, 117}, {280, 260}, {393, 600}};  // per lesson step 0..2
inline constexpr Vec2 kLessonRow{180, 190};                                    // the rifle's row, shown

// ---- the item shop ---------------------------------------------------------------------------
inline constexpr Vec2 kItem[6] = {{166, 409}, {483, 409}, {800, 409}, {166, 200}, {483, 200}, {800, 200}};
// On an item's button: its value now and after the next upgrade, its price, level badge, level.
inline constexpr Vec2 kItemValue{218, 111};
inline constexpr Vec2 kItemNext{218, 68};
inline constexpr Vec2 kItemPrice{156, 24};
inline constexpr Vec2 kItemLevelBadge{42, 22};
inline constexpr Vec2 kItemLevel{68, 20};
// The locked-item panel; its text sits midway between the OK button (top 117) and the padlock
// (bottom 256), clear of both.
inline constexpr Vec2 kLockPanel{480, 340};
inline constexpr Vec2 kLockText{254, 187};
inline constexpr Vec2 kLockOk{254, 82};
inline constexpr Vec2 kLockBuy{399, 82};
inline constexpr Vec2 kItemShopHand[2] = {{166, 449}, {854, 117}};  // lesson steps 3 and 4

}  // namespace shop_layout
