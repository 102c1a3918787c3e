/*
 * Picks the built-in player's next shop move from the stored progress, one move per call. Neither
 * shop method keeps anything between calls: gold, ownership and the lesson step under kKeyTeach
 * are read anew, so the caller carries out the move, lets the shop react and asks again until the
 * answer is false. Lesson steps take precedence over the normal choice.
 */
#include "bot/ShopPolicy.h"

#include <algorithm>
#include <vector>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "engine/ui/Menu.h"
#include "shops/ShopLayout.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"
#include "weapons/GunTable.h"

using engine::Vec2;

namespace {

constexpr float kVisibleLow = 150, kVisibleHigh = 470;  // rows between these heights can be touched

// Gun 1 counts as carried whatever the three slots hold.
bool carried(int gun) {
    for (int s = 0; s < 3; ++s)
        if (store().getIntegerForKey(formatKey(kKeySelectGun, s)) == gun) return true;
    return gun == 1;
}

bool owned(int gun) { return gun == 1 || store().getBoolForKey(formatKey(kKeyGunUnlock, gun)); }

// The world centre of gun `gun`'s state button.
bool gunButton(ShopScene2& shop, int gun, Vec2& at) {
    // The gun's number is the tag of both its row and its button; a missing link anywhere on the
    // way means there is nothing to touch.
    engine::Node* list = shop.getChildByTag(ShopScene2::kListTag);
    engine::Node* row = list ? list->getChildByTag(gun) : nullptr;
    engine::Node* menu = row ? row->getChildByTag(ShopScene2::kStateMenuTag) : nullptr;
    engine::Node* button = menu ? menu->getChildByTag(gun) : nullptr;
    if (!button) return false;
    const engine::Size size = button->getContentSize();
    at = button->convertToWorldSpace({size.width / 2, size.height / 2});
    return true;
}

// A tap on the gun's button, or the drag that brings its row into reach first.
bool reach(ShopScene2& shop, int gun, ShopPolicy::Move& move) {
    Vec2 at;
    if (!gunButton(shop, gun, at)) return false;
    if (at.y < kVisibleLow || at.y > kVisibleHigh) {
        move.kind = ShopPolicy::Move::Kind::Drag;
        move.at = {172, 300};  // between the rows' picture and state buttons
        // Brings the button to the middle of the band, 310: from 70 the list moves up by 240, from
        // 600 down by 290. The tap follows in a later call, after a new measurement.
        move.dragBy = (kVisibleLow + kVisibleHigh) / 2 - at.y;
        return true;
    }
    move.kind = ShopPolicy::Move::Kind::Tap;
    move.at = at;
    return true;
}

}  // namespace

bool ShopPolicy::gunShop(ShopScene2& shop, Move& move) {
    const int teach = store().getIntegerForKey(kKeyTeach);
    if (teach == 0) return false;  // the first visit: straight to battle
    if (teach == 2) return move = {Move::Kind::Tap, shop_layout::kItemTab, 0}, true;  // the lesson points at the items
    // Carry the three dearest guns owned: first put back a carried one that is not among them.
    std::vector<int> mine;
    for (int gun = 2; gun <= 10; ++gun)
        if (owned(gun)) mine.push_back(gun);
    auto fullPrice = [](int gun) { return gunByShopId(gun)->price; };
    // Equal prices keep the lower number first, so the cut to three is the same on every call and
    // guns are not swapped back and forth.
    std::stable_sort(mine.begin(), mine.end(), [&](int a, int b) { return fullPrice(a) > fullPrice(b); });
    if (mine.size() > 3) mine.resize(3);
    auto best = [&](int gun) { return std::find(mine.begin(), mine.end(), gun) != mine.end(); };
    for (int gun = 2; gun <= 10; ++gun)
        if (carried(gun) && !best(gun)) return reach(shop, gun, move);
    for (int gun : mine)
        if (!carried(gun)) return reach(shop, gun, move);
    int cheapest = 0;
    // Stays 0 when guns 2 to 10 are all owned.
    for (int gun = 2; gun <= 10; ++gun)
        if (!owned(gun) && (!cheapest || shop.gunPrice(gun) < shop.gunPrice(cheapest))) cheapest = gun;
    if (teach == 1) cheapest = 3;
    // Testing for 0 first keeps gunPrice() from being asked about gun 0. A price of 2000 needs
    // 5000 gold, but just 2000 in the lesson.
    if (!cheapest || store().getIntegerForKey(kKeyMyGold) < shop.gunPrice(cheapest) + (teach == 1 ? 0 : kReserve))
        return false;
    return reach(shop, cheapest, move);
}

bool ShopPolicy::itemShop(ShopScene1&, Move& move) {
    const int teach = store().getIntegerForKey(kKeyTeach);
    if (teach == 4) return false;
    int best = 0, bestLevel = 0;
    // The order settles ties, since a later item must be strictly lower: with item 1 at level 2
    // and items 4 and 2 at level 1, item 4 is chosen.
    for (int item : {1, 4, 2, 3, 5, 6}) {
        if (item != 1 && item != 4 && !store().getBoolForKey(formatKey(kKeyItemUnlock, item))) continue;
        const int level = store().getIntegerForKey(formatKey(kKeyItemLevel, item));
        if (!best || level < bestLevel) best = item, bestLevel = level;
    }
    if (teach == 3) best = 1, bestLevel = store().getIntegerForKey(formatKey(kKeyItemLevel, 1));
    const int price = ShopScene1::upgradePrice(bestLevel + 1);
    if (!best || store().getIntegerForKey(kKeyMyGold) < price + (teach == 3 ? 0 : kReserve)) return false;
    move = {Move::Kind::Tap, shop_layout::kItem[best - 1], 0};
    return true;
}
