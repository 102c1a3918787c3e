// The gun shop's prices: each gun's full price (its row of the gun table) and the day's three
// offers, the pairs (zheID_k, zheNumb_k) of the store: shop id on sale and discount number.
#pragma once

class GunPrices {
public:
    // Percentage paid for discount number 0..3; 100 for any other.
    static int discountPercent(int zheNumber);
    // Reads the day's three offers from the store into the game's globals zheID and zheNumb.
    static void loadOffers();
    // Today's price of shop id `id` (1..10): the full price times the percentage of the last
    // offer of that gun over 100, in integer arithmetic; 0 outside 1..10.
    static int today(int id);
};
