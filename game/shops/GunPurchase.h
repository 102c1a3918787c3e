// Buying a gun with gold. BUY with too little gold shows "Buy2"; with enough, the purchase
// follows a tenth of a second later: the gold is paid and the gun owned, both saved together,
// and "Purchase complete!" shows only once the store has them on disk.
#pragma once

namespace engine {
class Layer;
}

class GunList;
class ShopTopBar;

class GunPurchase {
public:
    GunPurchase(engine::Layer& shop, ShopTopBar& topBar, GunList& list, int& purse)
        : shop_(shop), topBar_(topBar), list_(list), purse_(purse) {}
    GunPurchase(const GunPurchase&) = delete;
    GunPurchase& operator=(const GunPurchase&) = delete;

    // Whether the player owns shop id `id` ("gun_unlock_N"; the basic gun's key is set at start).
    static bool owned(int id);
    // A tap on the BUY button of shop id `id`.
    void ask(int id);

private:
    void buy(int id);

    engine::Layer& shop_;
    ShopTopBar& topBar_;
    GunList& list_;
    int& purse_;
};
