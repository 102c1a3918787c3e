#include "shops/GunPurchase.h"

#include <cstdint>
#include <string>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "shops/GunList.h"
#include "shops/GunPrices.h"
#include "shops/ShopLayout.h"
#include "shops/ShopScene2.h"
#include "shops/ShopTopBar.h"

using namespace engine;

bool GunPurchase::owned(int id) { return store().getBoolForKey(formatKey(kKeyGunUnlock, id)); }

void GunPurchase::ask(int id) {
    if (purse_ < GunPrices::today(id)) {
        topBar_.showMessage("Buy2");
        return;
    }
    // Each tap schedules its own purchase of the gun it was for; "Purchase complete!" waits for
    // the purchase itself.
    shop_.runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this, id] { buy(id); })}));
}

void GunPurchase::buy(int id) {
    if (id < 1 || id > 10) return;
    // A second tap on BUY before the first purchase completed: the gun is paid once.
    if (owned(id)) return;
    int price = GunPrices::today(id);
    if (purse_ < price) return;  // the gold went meanwhile
    purse_ -= price;
    store().setIntegerForKey(kKeyMyGold, purse_);
    // Gold and gun go to disk together, so a crash cannot keep the payment and lose the gun.
    store().setBoolForKey(formatKey(kKeyGunUnlock, id), true);
    store().flush();
    topBar_.updateGold();
    // "Purchase complete!" only once the purchase is on disk: a kill or a closed window any
    // time after the message still finds the gun owned. A purchase that cannot be saved shows
    // the store's notice instead, and its message once a later try gets it to disk.
    const uint64_t purchase = store().lastFlushId();
    const std::string key = "purchaseSaved" + std::to_string(purchase);
    shop_.schedule(
        [this, purchase, key](float) {
            if (!store().isSaved(purchase)) return;
            shop_.unschedule(key);
            topBar_.showMessage("Buy1");
        },
        key);
    shop_.removeChildByTag(ShopScene2::kDiscountTag);
    shop_.removeChildByTag(ShopScene2::kPricePanelTag);
    Node* item = list_.row(id);
    if (!item) return;
    list_.showBought(id);
    // By resource name: the particle loader resolves it against the resource root itself, which
    // also holds when that root is a relative folder.
    auto* sparks = ParticleSystem::create("goumaijiangli.plist");
    sparks->setAutoRemoveOnFinish(true);  // gone when burnt out, not kept until the shop closes
    sparks->setPosition(list_.view()->getPosition() + item->getPosition() + shop_layout::kSparksFromRow);
    shop_.addChild(sparks, ShopScene2::kSparksZ);
}
