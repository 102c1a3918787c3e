// A gun dropped by an enemy: a short free trial, after which the HUD offers to sell it.
#include <cstdio>
#include <cstdlib>

#include "app/GameGlobals.h"
#include "battle/Game.h"
#include "bridge/EncodeUtil.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/LabelAtlas.h"
#include "hud/InfoBar.h"
#include "ui/Effect.h"
#include "ui/MessagePlate.h"
#include "weapons/GunTable.h"

using namespace engine;

void Game::getGunFromNpc(Person*) {
    if (iStage == 0 || iStage == 1 || bGunDropped) return;
    const long r = lrand48();
    if (!((iStage == 2 && iRound == 1) || r % 10 == 5)) return;
    srand48(static_cast<long>(Clock::now()));
    const long q = lrand48();
    const int gun = iStage == 2 ? 10 : iStage == 3 ? 8 : static_cast<int>(7 + q % 4);
    iDroppedGun = gun;

    // The offer after the trial: the gun by its shop id, at its trial price.
    const GunDef& offer = *gunByBattleId(gun);
    Effect* icon = Effect::createWithSpriteFrameName(offer.iconFrame);
    auto& store = SettingsStore::getInstance();
    store.setIntegerForKey(kKeyTryId, offer.shopId);
    store.setIntegerForKey(kKeyTryPrice, offer.trialPrice);
    if (store.getBoolForKey(formatKey(kKeyGunUnlock, offer.shopId))) return;  // owned already: nothing shown

    bGunDropped = true;
    const Size win = Director::getInstance().getWinSize();
    icon->setScale(3.0f);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(win.width / 2, win.height / 2);
    addChild(icon, kDroppedGunZ);
    icon->runAction(Sequence::create({DelayTime::create(0.5f), ScaleTo::create(2.0f, 1.0f)}));
    icon->playThenRemove({DelayTime::create(0.5f), MoveTo::create(2.0f, {680, 55}), DelayTime::create(0.1f),
                          CallFunc::create([this] { CallBackGunFromNpc(); }), DelayTime::create(0.1f)});

    char key[16];
    std::snprintf(key, sizeof key, "Gun%d", gun);
    char text[256];
    std::snprintf(text, sizeof text, "%s%s", EncodeUtil::strToUTF8("Reward1").c_str(),
                  EncodeUtil::strToUTF8(key).c_str());
    Node* plate = showMessagePlate(this, text, Color3B::WHITE, {win.width / 2, win.height / 2}, kDroppedGunPlateZ, 2.0f,
                                   {0.5f, 0});
    // The icon at three times its size with the plate over it: one notice in the centre's lanes.
    if (pInfoBar) pInfoBar->centreLanes().show({icon, plate}, win.height / 2, kDropHalfHeight, kDropHalfHeight);
}

void Game::CallBackGunFromNpc() {
    // Just under 9, so the whole seconds start at the 8 the label is created with.
    fDropTimer = 8.99f;
    iGunID = iDroppedGun;
    ChangeGun();
    LabelAtlas* countdown = LabelAtlas::create("8", "lb_zi.png", 32, 40, '.');
    countdown->setAnchorPoint({0.5f, 0.5f});
    countdown->setPosition(680, 130);
    addChild(countdown, kCountdownZ, kCountdownTag);
}
