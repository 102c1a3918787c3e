/*
 * Works out what a gun costs today; loadOffers must fill the globals zheID and zheNumb before
 * today can apply the stored offers.
 */
#include "shops/GunPrices.h"

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "engine/storage/SettingsStore.h"
#include "weapons/GunTable.h"

int GunPrices::discountPercent(int zheNumber) {
    static constexpr int kPercent[4] = {70, 75, 80, 85};
    return zheNumber >= 0 && zheNumber < 4 ? kPercent[zheNumber] : 100;
}

void GunPrices::loadOffers() {
    for (int k = 0; k < 3; ++k) {
        zheID[k] = store().getIntegerForKey(formatKey(kKeyZheID, k + 1));
        zheNumb[k] = store().getIntegerForKey(formatKey(kKeyZheNumb, k + 1));
    }
}

int GunPrices::today(int id) {
    if (id < 1 || id > 10) return 0;
    int p = 100;
    for (int k = 0; k < 3; ++k)  // a later place wins
        if (zheID[k] == id) p = discountPercent(zheNumb[k]);
    // Multiplying first keeps the percentage: 250 * 75 / 100 is 187, while 75 / 100 alone would be
    // 0.
    return gunByShopId(id)->price * p / 100;
}
