// Aiming and firing of the battle layer: touches turn the arm toward the finger and route to the
// bomb slots; the fire tick turns a held finger into magazines, reloads, gold charges and shots,
// at the cadence of the gun's firing profile below.
#include <cmath>
#include <cstdio>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/Effect.h"
#include "battle/Game.h"
#include "bridge/EncodeUtil.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Touch.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "hud/InfoBar.h"
#include "hud/MessagePlate.h"
#include "ui/Builders.h"

using namespace engine;

namespace {

// Firing profile by gun id: shots per magazine, reload, interval between shots, gold per magazine.
struct FiringProfile {
    int clipSize;
    float reload;
    float interval;
    int clipCost;
};
// clang-format off
const FiringProfile kProfiles[11] = {
    {.clipSize = 0, .reload = 0, .interval = 0, .clipCost = 0},                     // 0
    {.clipSize = 4, .reload = 0.125f, .interval = 1.0f / 12, .clipCost = 0},        // 1 pistol
    {.clipSize = 4, .reload = 1.0f / 12, .interval = 1.0f / 24, .clipCost = 3},     // 2 rifle
    {.clipSize = 6, .reload = 1.0f / 12, .interval = 0.05f, .clipCost = 10},        // 3 Gatling
    {.clipSize = 1, .reload = 1.0f, .interval = 1.0f / 12, .clipCost = 10},         // 4 cannon
    {.clipSize = 1, .reload = 1.0f / 6, .interval = 1.0f / 12, .clipCost = 30},     // 5 crossbow
    {.clipSize = 1, .reload = 4.0f, .interval = 1.0f / 12, .clipCost = 35},         // 6 flamethrower
    {.clipSize = 1, .reload = 1.0f, .interval = 1.0f / 12, .clipCost = 20},         // 7 rocket launcher
    {.clipSize = 100, .reload = 1.0f / 12, .interval = 1.0f / 24, .clipCost = 0},   // 8 laser
    {.clipSize = 1, .reload = 2.0f, .interval = 1.0f / 12, .clipCost = 60},         // 9 green beam
    {.clipSize = 1, .reload = 0.5f, .interval = 1.0f / 12, .clipCost = 80},         // 10 blue bolt
};
// clang-format on

// A button is hit strictly inside 40 points of its centre.
bool hitsButton(const Vec2& t, const Sprite* button) {
    if (!button) return false;
    const Vec2 b = button->getPosition();
    return t.x > b.x - 40 && t.x < b.x + 40 && t.y > b.y - 40 && t.y < b.y + 40;
}

}  // namespace

float Game::Angle(const Vec2& from, const Vec2& to) {
    const Vec2 d = to - from;
    if (d.x == 0 && d.y == 0) return 0;
    float rad = std::atan2(d.y, d.x);
    while (rad > static_cast<float>(M_PI)) rad -= static_cast<float>(2 * M_PI);
    while (rad < -static_cast<float>(M_PI)) rad += static_cast<float>(2 * M_PI);
    return static_cast<float>(-static_cast<double>(rad * 180.0f) / M_PI);
}

void Game::aimAt(const Vec2& target) {
    float angle = Angle(pBody->getPosition(), target);
    if (angle >= 0 && angle < 90)
        angle = -1;
    else if (angle >= 90 && angle <= 180)
        angle = -179;
    pBody->setRotation(angle);
    moveGun();
}

void Game::moveGun() {
    if (!pBeam) return;
    float s, r;
    if (iGunID == kShotGreenBeam) {
        s = 8;
        r = 440;
    } else if (iGunID == kShotLaser) {
        s = 8;
        r = 401;
    } else if (iGunID == kShotFlame) {
        s = 12;
        r = 195;
    } else
        return;
    pBeam->setRotation(pBody->getRotation());
    pBeam->setPosition(muzzlePoint(s, r, pBody->getRotation()));
}

void Game::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 t = convertTouchToNodeSpace(touches.front());

    if (bTeachFireball && bBomb2Ready && hitsButton(t, pBomb2Icon)) {
        bAimFireball = true;
        pMagicMarker = Sprite::createWithSpriteFrameName("magic.png");
        pMagicMarker->setAnchorPoint({0.5f, 0.5f});
        pMagicMarker->setPosition(t);
        addChild(pMagicMarker, kMarkerZ);
        setBomb2CD();
        removeChildByTag(kTeachTag, true);
        if (pInfoBar) pInfoBar->hideIntroduce();  // the hint shows where the round card stands
        Sprite* hint = Sprite::createWithSpriteFrameName("teach_15.png");
        hint->setPosition(480, 320);
        addChild(hint, kTeachZ, kTeachTag);
        hint->runAction(JumpBy::create(200, {0, 10}, 10, 200));
        return;
    }
    if (bGameEnd) {
        ShowTeach();
        return;
    }
    if (bIntroPending) {
        bIntroPending = false;
        notifications().postNotification(kNoteHideEvent);
        notifications().postNotification(kNoteShowIntroduce);
        ShowTeach();
        return;
    }
    if (useSkillAt(t)) return;
    if (bAimFireball) {
        // Aimed from the keyboard, the fireball goes where the mouse goes down.
        if (bAimByKey && pMagicMarker) pMagicMarker->setPosition(t);
        return;
    }
    bFiring = true;
    iCombo = 0;
    aimAt(t);
}

bool Game::useSkillAt(const Vec2& t) {
    if (hitsButton(t, pBomb1Icon)) {
        if (bBomb1Ready) {
            spendCharge(2, pBomb1Count);
            createSpriteWithMagic1();
            setBombCD();
        }
        return true;
    }
    if (!bAimFireball && !pMagicMarker && hitsButton(t, pBomb2Icon)) {
        if (bBomb2Ready) {
            spendCharge(1, pBomb2Count);
            pMagicMarker = Sprite::createWithSpriteFrameName("magic.png");
            pMagicMarker->setAnchorPoint({0.5f, 0.5f});
            pMagicMarker->setPosition(t);
            addChild(pMagicMarker, kMarkerZ);
            bAimFireball = true;
            setBomb2CD();
        }
        return true;
    }
    if (hitsButton(t, pBomb3Icon)) {
        if (bBomb3Ready) {
            spendCharge(3, pBomb3Count);
            createSpriteWithMagic3();
            setBomb3CD();
        }
        return true;
    }
    return false;
}

void Game::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 t = convertTouchToNodeSpace(touches.front());
    if (bTeachFireball && bAimFireball) {
        if (pMagicMarker) pMagicMarker->setPosition(t);
        return;
    }
    if (bGameEnd) return;
    if (bAimFireball) {
        if (pMagicMarker) pMagicMarker->setPosition(t);
    } else {
        aimAt(t);
    }
}

void Game::onTouchesEnded(const std::vector<Touch*>&) {
    if (bTeachFireball && bAimFireball) {
        bAimFireball = false;
        if (pMagicMarker) pMagicMarker->setVisible(false);
        iFireballs = 0;
        createSpriteWithMagic2();
        removeChildByTag(kTeachTag, true);
        const Size win = Director::getInstance().getWinSize();
        if (pInfoBar) pInfoBar->hideIntroduce();
        Effect* done = Effect::createWithSpriteFrameName("teach_16.png");
        done->setPosition(win.width / 2, win.height / 2);
        done->setOpacity(0);
        addChild(done, kTeachZ);
        done->playThenRemove({FadeTo::create(0.5f, 255), DelayTime::create(2.0f), FadeTo::create(0.5f, 0),
                              CallFunc::create([this] { teachCallback2(); })});
        return;
    }
    if (bGameEnd) return;
    iCombo = 0;
    if (bAimFireball) {
        bAimFireball = false;
        bAimByKey = false;
        if (pMagicMarker) pMagicMarker->setVisible(false);
        iFireballs = 0;
        createSpriteWithMagic2();
    } else {
        bFiring = false;
    }
}

void Game::onTouchesCancelled(const std::vector<Touch*>&) {
    // A magazine already started still runs out, as after a lift; no new one starts.
    bFiring = false;
}

void Game::ChangeGunData() {
    if (iGunID >= 1 && iGunID <= 10) {
        const FiringProfile& f = kProfiles[iGunID];
        iClipSize = f.clipSize;
        fReloadTime = f.reload;
        fFireInterval = f.interval;
        iClipCost = f.clipCost;
    }
    fReloadTimer = 0;
    fShotTimer = 0;
    iClipLeft = 0;
    if (fDropTimer > 1) {
        iSavedClipCost = iClipCost;
        iClipCost = 0;
    }
}

void Game::tickFire(float dt) {
    if (bGameEnd) return;
    auto& store = SettingsStore::getInstance();

    if (fDropTimer > 1) {
        fDropTimer -= dt;
        if (auto* countdown = dynamic_cast<LabelAtlas*>(getChildByTag(kCountdownTag)))
            countdown->setString(intText(static_cast<int>(fDropTimer)));
        if (fDropTimer <= 1) {
            if (pInfoBar) pInfoBar->Enter_stop4(nullptr);
            removeChildByTag(kCountdownTag, true);
        }
    }

    if (fReloadTimer > 0) {
        fReloadTimer += dt;
        if (fReloadTimer >= fReloadTime) fReloadTimer = 0;
        return;
    }

    if (bFiring && iClipLeft == 0) {
        const int gold = store.getIntegerForKey(kKeyMyGold);
        if (gold < iClipCost) {
            iGunID = 1;
            ChangeGun();
            const Size win = Director::getInstance().getWinSize();
            showMessagePlate(this, EncodeUtil::strToUTF8("Buy2"), {255, 255, 0}, {win.width / 2, win.height - 150},
                             kMessageZ, 2.0f);
            return;
        }
        iClipLeft = iClipSize;
        if (iClipCost > 0) {
            store.setIntegerForKey(kKeyMyGold, gold - iClipCost);
            notifications().postNotification(kNoteGoldChanged);
            char text[16];
            std::snprintf(text, sizeof text, "-%d", iClipCost);
            Label* cost = Label::create(text, "MarkerFelt-Thin", 32);
            cost->setColor({255, 255, 0});
            cost->setAnchorPoint({0, 0.5f});
            cost->setPosition(550, 85);
            addChild(cost, kFloatingTextZ);
            cost->runAction(Sequence::create(
                {MoveBy::create(1.0f, {0, 64}), CallFunc::create([cost] { cost->removeFromParentAndCleanup(true); })}));
            Effect* coin = Effect::createWithSpriteFrameName("zi_gold.png");
            coin->setAnchorPoint({1, 0.5f});
            coin->setPosition(550, 85);
            addChild(coin, kFloatingTextZ);
            coin->playThenRemove({Spawn::create({FadeTo::create(1.0f, 0), MoveBy::create(1.0f, {0, 64})})});
        }
    }
    if (iClipLeft == 0) return;

    fShotTimer += dt;
    if (fShotTimer < fFireInterval) return;
    switch (iGunID) {
        case 1:
            createSpriteWithBullet1();
            break;
        case 2:
            createSpriteWithBullet2();
            break;
        case 3:
            createSpriteWithBullet3();
            break;
        case 4:
            createSpriteWithBullet4();
            break;
        case 5:
            createSpriteWithBullet5();
            break;
        case 6:
            createSpriteWithBullet6();
            break;
        case 7:
            createSpriteWithBullet7();
            break;
        case 8:
            createSpriteWithBullet8();
            break;
        case 9:
            createSpriteWithBullet9();
            break;
        case 10:
            createSpriteWithBullet10();
            break;
        default:
            break;
    }
    iClipLeft -= 1;
    if (iClipLeft == 0) fReloadTimer += dt;
    fShotTimer = 0;
}
