// Aiming and firing of the battle layer: touches turn the arm toward the finger and route to the
// bomb slots; the fire tick turns a held finger into magazines, reloads, gold charges and shots,
// at the cadence of the gun's row in the gun table.
#include <cmath>
#include <cstdio>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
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
#include "ui/Builders.h"
#include "ui/Effect.h"
#include "ui/MessagePlate.h"
#include "weapons/GunTable.h"

using namespace engine;

namespace {

// A button is hit strictly inside 40 points of its centre.
bool hitsButton(const Vec2& t, const Sprite* button) {
    if (!button) return false;
    const Vec2 b = button->getPosition();
    // The area is a square, not a disc: a touch 39 points off both ways hits although it is some
    // 55 points away. Both points must be in the battle layer's space.
    return t.x > b.x - 40 && t.x < b.x + 40 && t.y > b.y - 40 && t.y < b.y + 40;
}

// Where the fireball lesson's captions stand: across the field from the finger (or the point it
// let go), so that the words never hide the marker being dragged or the fireball's fall.
Vec2 captionAwayFrom(const Vec2& finger) { return {480, finger.y > 330 ? 170.0f : 470.0f}; }

}  // namespace

// The direction in the sprites' clockwise degrees: a target straight above gives -90, one straight
// below 90. Equal points have no direction and give 0.
float Game::Angle(const Vec2& from, const Vec2& to) {
    const Vec2 d = to - from;
    if (d.x == 0 && d.y == 0) return 0;
    float rad = std::atan2(d.y, d.x);
    while (rad > static_cast<float>(M_PI)) rad -= static_cast<float>(2 * M_PI);
    while (rad < -static_cast<float>(M_PI)) rad += static_cast<float>(2 * M_PI);
    return static_cast<float>(-static_cast<double>(rad * 180.0f) / M_PI);
}

// Keeps the arm from pointing below the horizon: 30 becomes -1 and 150 becomes -179, so a low
// target aims nearly level to its own side, while -45 stays. A held beam is moved along at the
// end.
void Game::aimAt(const Vec2& target) {
    float angle = Angle(pBody->getPosition(), target);
    if (angle >= 0 && angle < 90)
        angle = -1;
    else if (angle >= 90 && angle <= 180)
        angle = -179;
    pBody->setRotation(angle);
    moveGun();
}

// Puts a live beam or flame back on the barrel after the arm has turned. The `s` and `r` pairs are
// offsets for muzzlePoint; with another gun in hand the beam stays where it was.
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

    // Tested before bGameEnd so that the fireball lesson also works while the battle is held. This
    // path starts the cooldown but spends no charge.
    if (bTeachFireball && bBomb2Ready && hitsButton(t, pBomb2Icon)) {
        bAimFireball = true;
        pMagicMarker = Sprite::createWithSpriteFrameName("magic.png");
        pMagicMarker->setAnchorPoint({0.5f, 0.5f});
        pMagicMarker->setPosition(t);
        addChild(pMagicMarker, kMarkerZ);
        setBomb2CD();
        // The old caption goes first because the new holder takes the same tag, by which
        // onTouchesMoved finds it.
        removeChildByTag(kTeachTag, true);
        if (pInfoBar) pInfoBar->hideIntroduce();  // the hint shows where the round card stands
        // The caption hops in a holder that moves to the far side of the field from the finger.
        Node* holder = Node::create();
        holder->setPosition(captionAwayFrom(t));
        addChild(holder, kTeachZ, kTeachTag);
        Sprite* hint = Sprite::createWithSpriteFrameName("teach_15.png");
        hint->setPosition(0, 0);
        holder->addChild(hint);
        // 200 jumps in 200 seconds, one hop a second. The hop runs on the hint and the moves on
        // the holder, so neither disturbs the other.
        hint->runAction(JumpBy::create(200, {0, 10}, 10, 200));
        return;
    }
    // While the battle is held, a touch goes to the tutorial and neither fires nor uses a skill.
    if (bGameEnd) {
        ShowTeach();
        return;
    }
    if (bIntroPending) {
        bIntroPending = false;
        notifications().postNotification(kNoteHideEvent);
        notifications().postNotification(kNoteShowIntroduce);
        ShowTeach();
        // The finger that took the card away stays down: unless a tutorial step now holds the
        // battle, it works as any press does.
        if (bGameEnd) return;
    }
    // Comes before firing, so that a press on a bomb slot does not also start the gun.
    if (useSkillAt(t)) return;
    if (bAimFireball) {
        // Aimed from the keyboard, the fireball goes where the mouse goes down.
        if (bAimByKey && pMagicMarker) pMagicMarker->setPosition(t);
        return;
    }
    // No shot leaves from here: the flag asks tickFire to load a magazine on its next pass.
    bFiring = true;
    iCombo = 0;
    aimAt(t);
}

// Returns true when the touch belongs to a slot, even one not ready, so the caller drops it
// instead of shooting at the button.
bool Game::useSkillAt(const Vec2& t) {
    if (hitsButton(t, pBomb1Icon)) {
        if (bBomb1Ready) {
            // The charge numbers do not follow the icons: the first icon spends 2, the second 1
            // and the third 3.
            spendCharge(2, pBomb1Count);
            createSpriteWithMagic1();
            setBombCD();
        }
        return true;
    }
    // A marker left from the last throw blocks this slot even when hidden, since the blast still
    // reads its position. The touch then falls through to the other checks.
    if (!bAimFireball && !pMagicMarker && hitsButton(t, pBomb2Icon)) {
        if (bBomb2Ready) {
            // The fireball is paid for when aiming begins; the throw comes when the finger lifts,
            // in onTouchesEnded.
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
    // As in onTouchesBegan, the lesson comes before the bGameEnd check, or its marker could not be
    // dragged while the battle is held.
    if (bTeachFireball && bAimFireball) {
        if (pMagicMarker) pMagicMarker->setPosition(t);
        if (Node* holder = getChildByTag(kTeachTag)) holder->setPosition(captionAwayFrom(t));
        return;
    }
    if (bGameEnd) return;
    if (bAimFireball) {
        if (pMagicMarker) pMagicMarker->setPosition(t);
    } else {
        aimAt(t);
    }
}

void Game::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (bTeachFireball && bAimFireball) {
        const Vec2 at = touches.empty() ? Vec2(480, 320) : convertTouchToNodeSpace(touches.front());
        bAimFireball = false;
        if (pMagicMarker) pMagicMarker->setVisible(false);
        iFireballs = 0;
        createSpriteWithMagic2();
        removeChildByTag(kTeachTag, true);
        if (pInfoBar) pInfoBar->hideIntroduce();
        Effect* done = Effect::createWithSpriteFrameName("teach_16.png");
        done->setPosition(captionAwayFrom(at));
        done->setOpacity(0);
        addChild(done, kTeachZ);
        // The caption takes 0.5 + 2 + 0.5 = 3 seconds; then the lesson moves on, and after that
        // playThenRemove takes the caption away.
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

// Loads the row of the gun in hand and starts it empty: rounds left in the old magazine are lost,
// and a held finger loads a new one at the next tick. An unknown id keeps the former figures.
void Game::ChangeGunData() {
    if (const GunDef* f = gunByBattleId(iGunID)) {
        iClipSize = f->clipSize;
        fReloadTime = f->reload;
        fFireInterval = f->interval;
        iClipCost = f->clipCost;
    }
    fReloadTimer = 0;
    fShotTimer = 0;
    iClipLeft = 0;
    // While the drop timer runs, magazines are free and the real price waits in iSavedClipCost.
    // The limit is 1, not 0, to match the end of the countdown in tickFire.
    if (fDropTimer > 1) {
        iSavedClipCost = iClipCost;
        iClipCost = 0;
    }
}

void Game::showGoldCost(int cost) {
    // The magazines of one gun add up in one rising label while it shows: fast guns pay several
    // times a second, and a label each would pile up over the wall.
    auto* label = dynamic_cast<Label*>(getChildByTag(kGoldCostTag));
    // Two magazines at 5 gold show "-5" and then "-10"; after a change of gun a new sum begins.
    if (label && iShownCostGun == iGunID) {
        iShownCost += cost;
    } else {
        removeChildByTag(kGoldCostTag, true);
        removeChildByTag(kGoldCostCoinTag, true);
        iShownCost = cost;
        iShownCostGun = iGunID;
        label = Label::create("", "MarkerFelt-Thin", 32);
        label->setColor({255, 255, 0});
        label->setAnchorPoint({0, 0.5f});
        addChild(label, kFloatingTextZ, kGoldCostTag);
    }
    label->setString("-" + intText(iShownCost));
    // Also cancels the pending removal, so the label starts its one-second rise again from the
    // bottom.
    label->stopAllActions();
    label->setPosition(550, 85);
    label->runAction(Sequence::create(
        {MoveBy::create(1.0f, {0, 64}), CallFunc::create([label] { label->removeFromParentAndCleanup(true); })}));
    auto* coin = dynamic_cast<Sprite*>(getChildByTag(kGoldCostCoinTag));
    if (!coin) {
        coin = Sprite::createWithSpriteFrameName("zi_gold.png");
        coin->setAnchorPoint({1, 0.5f});
        addChild(coin, kFloatingTextZ, kGoldCostCoinTag);
    }
    coin->stopAllActions();
    coin->setPosition(550, 85);
    // A reused coin may be half faded, so it is made opaque before the fade restarts. Fade and
    // rise last one second like the label's, so both leave together.
    coin->setOpacity(255);
    coin->runAction(Sequence::create({Spawn::create({FadeTo::create(1.0f, 0), MoveBy::create(1.0f, {0, 64})}),
                                      CallFunc::create([coin] { coin->removeFromParentAndCleanup(true); })}));
}

// Works in a fixed order: the drop countdown, a running reload, loading and paying for a magazine,
// then a shot if the interval has passed. A reload or a lack of gold ends the tick early, but the
// countdown has moved on by then.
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

    // Zero means no reload; any value above it is one under way. With a reload of 1 s and ticks of
    // 0.25 s, the last shot sets 0.25, three more ticks reach 1 and clear it, and the tick after
    // that may load again.
    if (fReloadTimer > 0) {
        fReloadTimer += dt;
        if (fReloadTimer >= fReloadTime) fReloadTimer = 0;
        return;
    }

    // The whole magazine is paid before its first shot. A free one passes even with no gold, as 0
    // is not less than 0.
    if (bFiring && iClipLeft == 0) {
        const int gold = store.getIntegerForKey(kKeyMyGold);
        if (gold < iClipCost) {
            // Too little gold falls back to gun 1, with no shot in this tick.
            iGunID = 1;
            ChangeGun();
            const Size win = Director::getInstance().getWinSize();
            showMessagePlate(this, EncodeUtil::strToUTF8("Buy2"), {255, 255, 0}, {win.width / 2, win.height - 150},
                             kMessageZ, 2.0f);
            return;
        }
        iClipLeft = iClipSize;
        if (iClipCost > 0) {
            // Stored before the notice goes out, because an observer may read the gold back from
            // the store, as ShopTopBar::updateGold does.
            store.setIntegerForKey(kKeyMyGold, gold - iClipCost);
            notifications().postNotification(kNoteGoldChanged);
            showGoldCost(iClipCost);
        }
    }
    // Looks at the rounds, not at the finger, so a started magazine is emptied after a lift.
    if (iClipLeft == 0) return;

    // Runs only with rounds loaded, so a new gun's first shot also waits one interval. At an
    // interval of 0.1 s and ticks of 0.04 s the third tick fires, at 0.12.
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
    // The last round starts the reload by lifting the timer off zero, which is what the check
    // above looks for.
    if (iClipLeft == 0) fReloadTimer += dt;
    // The surplus is dropped, not carried over, so a long tick gives one shot at most.
    fShotTimer = 0;
}
