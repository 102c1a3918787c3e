// What the built-in player buys, as a careful player would with their gold:
//   - guns: the cheapest gun not yet owned, while its price (with today's discount) leaves
//     kReserve gold over; the three dearest guns owned (by full price) are the ones
//     carried;
//   - items: the open item of the lowest level is upgraded while its price leaves kReserve
//     over (the fireball and the bomb first, as they open first);
//   - the shops' lessons of a fresh install are followed where they point (the third gun, the
//     item tab, the first item).
// Each answer is one tap (or one drag of the gun list) in design points; the bot sends it as
// touches and asks again once the shop has reacted.
#pragma once

#include "engine/base/Geometry.h"

class ShopScene1;
class ShopScene2;

class ShopPolicy {
public:
    static constexpr int kReserve = 3000;  // a revive (1000) and magazines of the better guns

    struct Move {
        enum class Kind { Tap, Drag } kind = Kind::Tap;
        engine::Vec2 at;
        float dragBy = 0;  // Drag: how far the list moves up (negative: down)
    };
    // The next move in the gun shop; false when there is nothing left to buy (go to the items).
    static bool gunShop(ShopScene2& shop, Move& move);
    // The next move in the item shop; false when done (start the battle).
    static bool itemShop(ShopScene1& shop, Move& move);
};
