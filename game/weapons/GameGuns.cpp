// The carried guns: which three the player took into battle, the arrows (and Q, E, the wheel)
// that step through them, the gun in hand's pictures and firing profile, and the answer to the
// trial purchase of a dropped gun (bought: carried from now on; refused: the gun before it).
#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/Game.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"
#include "weapons/GunTable.h"

using namespace engine;

int Game::gunIdOfShopId(int shopId) {
    const GunDef* gun = gunByShopId(shopId);
    return gun ? gun->battleId : shopId;
}

void Game::loadCarriedGuns() {
    for (int i = 1; i <= 3; ++i) {
        const int shop = store().getIntegerForKey(formatKey(kKeySelectGun, i - 1));
        arrGunID[i] = shop != 0 ? gunIdOfShopId(shop) : 0;
    }
    iGunCount = 0;
    for (int id : arrGunID)
        if (id > 0) ++iGunCount;
}

void Game::ChangeGun() {
    ChangeGunData();
    const GunDef* gun = gunByBattleId(iGunID);
    if (!gun) return;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    if (pGun) pGun->setDisplayFrame(frames.spriteFrameByName(gun->armFrame));
    if (pGunIcon) pGunIcon->setDisplayFrame(frames.spriteFrameByName(gun->iconFrame));
}

void Game::menuCallback(Ref* sender) {
    if (bGameEnd) return;
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (tag != kLeftArrowTag && tag != kRightArrowTag) return;
    if (pBeam) return;
    // Step to the next carried gun in that direction: an empty slot holds nothing to fire.
    const int slots = static_cast<int>(sizeof arrGunID / sizeof arrGunID[0]);
    const int dir = tag == kLeftArrowTag ? -1 : 1;
    for (int i = 0; i < slots; ++i) {
        iGunSlot = (iGunSlot + dir + slots) % slots;
        if (arrGunID[iGunSlot] > 0) break;
    }
    iGunID = arrGunID[iGunSlot];
    ChangeGun();
    if (store().getIntegerForKey(kKeyTeach) == 4) {
        store().setIntegerForKey(kKeyTeach, 5);
        setTouchEnabled(true);
        notifications().postNotification(kNoteTeachEnd);
    }
}

void Game::trybuySuccess(Ref*) {
    iClipCost = iSavedClipCost;
    loadCarriedGuns();
    log("iSelectCount==%d", iGunCount);
    store().flush();
}

void Game::trybuyFail(Ref*) {
    log("trybuyFail");
    iGunID = arrGunID[iGunSlot];
    ChangeGun();
}
