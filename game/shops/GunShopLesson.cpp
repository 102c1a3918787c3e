#include "shops/GunShopLesson.h"

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "engine/actions/Blink.h"
#include "engine/actions/RepeatForever.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "hud/TutorialShade.h"
#include "shops/GunList.h"
#include "shops/GunPrices.h"
#include "shops/GunPurchase.h"
#include "shops/ShopLayout.h"
#include "shops/ShopScene2.h"
#include "shops/ShopTopBar.h"

using namespace engine;
namespace layout = shop_layout;

namespace {
constexpr int kRifle = 3;
}

void GunShopLesson::show() {
    int teach = store().getIntegerForKey(kKeyTeach);
    if (teach < 0 || teach > 2) return;
    // Short of the rifle's price (revives can spend the first prize), the buying step waits: the
    // shop works as always, "Teach" keeps its value and the step comes back once the gold is there.
    if (teach == 1 && !GunPurchase::owned(kRifle) && purse_ < GunPrices::today(kRifle)) return;
    shop_.setTouchEnabled(false);
    if (ScrollView* list = list_.view()) list->setDragEnabled(false);
    shop_.removeChildByTag(ShopScene2::kHandTag);
    Sprite* hand = Sprite::create("shouzhi.png");
    hand->setPosition(layout::kGunShopHand[teach]);
    shop_.addChild(hand, ShopScene2::kHandZ, ShopScene2::kHandTag);
    hand->runAction(RepeatForever::create(Blink::create(2.0f, 3)));

    // Only the one control the step points at stays live.
    list_.leaveLive(teach == 1 ? kRifle : 0);
    topBar_.leaveLive(teach == 0 ? ShopTopBar::kStartTag : teach == 2 ? ShopTopBar::kItemTabTag : 0);

    if (teach == 0) {
        Sprite* ok = Sprite::create("ok123.png");
        ok->setPosition(layout::kStart);
        shop_.addChild(ok, 1);
        drawTutorialShade(&shop_, "ok.png", layout::kStart);
    } else if (teach == 1) {
        drawTutorialShade(&shop_, "leftBanZi.png", layout::kLessonRow);
    } else {
        drawTutorialShade(&shop_, "shopButton1.png", layout::kItemTab);
    }
}

void GunShopLesson::carried(int id) {
    if (id != kRifle || store().getIntegerForKey(kKeyTeach) != 1) return;
    store().setIntegerForKey(kKeyTeach, 2);
    show();
}

void GunShopLesson::leavingForItems() {
    if (store().getIntegerForKey(kKeyTeach) != 2) return;
    store().setIntegerForKey(kKeyTeach, 3);
    store().flush();  // tutorial progress survives a kill like every other key
}
