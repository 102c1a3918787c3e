// The player's weapons as a player uses them: a held finger fires magazines of every gun, shots
// fly by kind, guns 4 and 5 spread, the skills spend charges and cool down, enemies drop guns
// for a trial, and the arrows switch between carried guns.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "CombatFixture.h"
#include "engine/text/Label.h"
#include "support/ProcessReset.h"
#include "ui/Effect.h"

using engine::Vec2;

namespace {

constexpr int kCounted = 7777;  // tag of a shot already counted

class WeaponsTest : public CombatFixture {
protected:
    // A quiet battle on level 1 (nothing on the field to stop a shot) with gun `gun` in hand.
    void armed(int gun) {
        quietBattle(1);
        store().setIntegerForKey(kKeyMyGold, 1000000);
        iGunID = gun;
        game->ChangeGun();
    }
    // Shots of `kind` new since the last call.
    int newShots(int kind) {
        int n = 0;
        for (Person* p : units(100))
            if (p->iGunKind == kind && p->getTag() != kCounted) {
                p->setTag(kCounted);
                ++n;
            }
        return n;
    }
    int gold() const { return store().getIntegerForKey(kKeyMyGold); }
    static float degrees(const b2Vec2& v) { return std::atan2(v.y, v.x) * 180.0f / static_cast<float>(M_PI); }
};

}  // namespace

TEST_F(WeaponsTest, FireCadenceAndGoldPerMagazineOfEveryGun) {
    struct Case {
        int gun;
        int goldPerMagazine;
        int shotsIn10s;  // a finger held on the field for 600 frames of 1/60 s
        int magazinesIn10s;
    };
    // Worked out tick by tick in single precision: a magazine's shots one interval apart, then
    // its reload; guns 4 and 5 fire three shots at once.
    const Case cases[] = {
        {1, 0, 89, 23}, {2, 3, 150, 38}, {3, 10, 164, 28}, {4, 10, 30, 10}, {5, 30, 129, 43},
        {6, 35, 3, 3},  {7, 20, 10, 10}, {8, 0, 198, 2},   {9, 60, 5, 5},   {10, 80, 18, 18},
    };
    for (const Case& c : cases) {
        armed(c.gun);
        press({480, 500});
        frames(1);
        EXPECT_EQ(gold(), 1000000 - c.goldPerMagazine) << "gun " << c.gun;
        int shots = 0;
        for (int f = 1; f < 600; ++f) {
            shots += newShots(c.gun);
            frames(1);
        }
        shots += newShots(c.gun);
        lift({480, 500});
        frames(1);
        EXPECT_EQ(shots, c.shotsIn10s) << "gun " << c.gun;
        EXPECT_EQ(1000000 - gold(), c.magazinesIn10s * c.goldPerMagazine) << "gun " << c.gun;
    }
}

TEST_F(WeaponsTest, SpeedLifetimeAndSensorFlagPerShotKind) {
    struct Case {
        int gun;
        float speed;  // metres per second
        int lifeFrames;
        bool sensor;
    };
    const Case cases[] = {{1, 80, 60, false},  {2, 90, 120, false}, {3, 100, 120, false}, {4, 40, 15, true},
                          {5, 30, 180, false}, {6, 0, 150, false},  {7, 30, 300, false},  {8, 150, 30, false},
                          {9, 0, 90, false},   {10, 50, 120, false}};
    for (const Case& c : cases) {
        armed(c.gun);
        press({480, 600});
        engine::RefPtr<Person> shot;
        for (int f = 0; f < 30 && !shot; ++f) {
            frames(1);
            for (Person* p : units(100))
                if (p->iGunKind == c.gun) shot = p;
        }
        lift({480, 600});
        ASSERT_TRUE(shot) << "gun " << c.gun;
        b2Body* body = shot->body();
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(body->GetLinearVelocity().Length(), c.speed, 0.01f) << "gun " << c.gun;
        EXPECT_EQ(body->GetFixtureList()->IsSensor(), c.sensor) << "gun " << c.gun;
        int life = 0;
        while (shot->iState != kStateOutOfPlay && life < 400) {
            frames(1);
            ++life;
        }
        EXPECT_NEAR(life, c.lifeFrames, 2) << "gun " << c.gun;
    }
}

TEST_F(WeaponsTest, GunsFourAndFiveSpreadThreeShots) {
    struct Case {
        int gun;
        float spread;            // degrees either side of the aim
        bool spritesTurnWithIt;  // the cannon's discs show nothing and keep the aim
    };
    for (const Case c : {Case{4, 30, false}, Case{5, 15, true}}) {
        armed(c.gun);
        press({476, 600});  // straight up from the shoulder
        std::vector<Person*> shots;
        for (int f = 0; f < 20 && shots.empty(); ++f) {
            frames(1);
            for (Person* p : units(100))
                if (p->iGunKind == c.gun) shots.push_back(p);
        }
        lift({476, 600});
        ASSERT_EQ(shots.size(), 3u) << "gun " << c.gun;
        std::vector<float> headings, turns;
        for (Person* p : shots) {
            headings.push_back(degrees(p->body()->GetLinearVelocity()));
            turns.push_back(p->getRotation());
        }
        std::sort(headings.begin(), headings.end());
        std::sort(turns.begin(), turns.end());
        EXPECT_NEAR(headings[0], 90 - c.spread, 0.5f) << "gun " << c.gun;
        EXPECT_NEAR(headings[1], 90, 0.5f) << "gun " << c.gun;
        EXPECT_NEAR(headings[2], 90 + c.spread, 0.5f) << "gun " << c.gun;
        const float turned = turns[2] - turns[0];
        EXPECT_NEAR(turned, c.spritesTurnWithIt ? 2 * c.spread : 0, 0.5f) << "gun " << c.gun;
    }
}

TEST_F(WeaponsTest, SkillsSpendTheirChargesThenCoolDownThirtySeconds) {
    struct Case {
        int slot;
        int item;
        Vec2 button;
        int blastKind;  // what the skill puts into the world
    };
    const Case cases[] = {{1, 2, {164, 57}, 80}, {2, 1, {60, 57}, 80}, {3, 3, {272, 57}, 100}};
    for (const Case& c : cases) {
        store().setBoolForKey(formatKey(kKeyItemUnlock, c.item), true);
        store().setIntegerForKey(formatKey(kKeyItemCount, c.item), 1);
        store().setFloatForKey(formatKey(kKeyItemValue, 1, 1), 10);  // one fireball
        store().setFloatForKey(formatKey(kKeyItemValue, 3, 1), 3);   // 3 s of ice
        quietBattle(1);
        bool& ready = c.slot == 1 ? game->bBomb1Ready : c.slot == 2 ? game->bBomb2Ready : game->bBomb3Ready;
        ASSERT_TRUE(ready) << "slot " << c.slot;
        // A touch of the button (for the fireball: dragged to the field), then 40 frames; true
        // when the skill put its blast into the world.
        const auto use = [&] {
            press(c.button);
            frames(1);
            lift({480, 400});  // the fireball lands where the finger leaves the screen
            bool blasted = false;
            for (int f = 0; f < 40; ++f) {
                frames(1);
                for (Person* p : units(100)) blasted |= p->iGunKind == c.blastKind;
            }
            return blasted;
        };
        EXPECT_TRUE(use()) << "slot " << c.slot;
        EXPECT_EQ(store().getIntegerForKey(formatKey(kKeyItemCount, c.item)), 0) << "slot " << c.slot;
        EXPECT_FALSE(ready) << "slot " << c.slot;
        frames(60 * 28);  // 28.7 s after the use
        EXPECT_FALSE(use()) << "slot " << c.slot << ": nothing while it cools";
        EXPECT_FALSE(ready) << "slot " << c.slot;
        frames(20);  // 29.7 s
        EXPECT_FALSE(ready) << "slot " << c.slot;
        frames(30);  // 30.2 s: ready, and the next use is free
        EXPECT_TRUE(ready) << "slot " << c.slot;
        EXPECT_TRUE(use()) << "slot " << c.slot;
        EXPECT_EQ(store().getIntegerForKey(formatKey(kKeyItemCount, c.item)), 0) << "slot " << c.slot;
        EXPECT_FALSE(ready) << "slot " << c.slot;
    }
}

TEST_F(WeaponsTest, LockedBombSlotsShowNoCover) {
    store().setBoolForKey(formatKey(kKeyItemUnlock, 3), true);  // only the ice is bought
    quietBattle(1);
    EXPECT_FALSE(game->pBomb1Cover->isVisible());
    EXPECT_FALSE(game->pBomb2Cover->isVisible());
    EXPECT_EQ(game->pBomb1Icon->getOpacity(), 0);
    EXPECT_EQ(game->pBomb2Icon->getOpacity(), 0);
    // The bought one without charges cools down under its hourglass.
    EXPECT_TRUE(game->pBomb3Cover->isVisible());
}

TEST_F(WeaponsTest, AKilledEnemyDropsAGunForATrialAtItsPrice) {
    struct Case {
        int level, round;
        long seed;     // 6: the first draw is 5 in 10, the drop's chance
        time_t epoch;  // reseeds the pick of the gun on levels 4 and on
        int gun, tryId, price;
    };
    const Case cases[] = {
        {2, 1, 1, kEpoch, 10, 9, 487500},  // the third level's second round always drops the blue gun
        {3, 0, 6, kEpoch, 8, 2, 4},        // the laser's trial price is 4, as the shop's offer has it
        {7, 0, 6, kEpoch + 1, 7, 7, 337500}, {7, 0, 6, kEpoch + 3, 8, 2, 4},
        {7, 0, 6, kEpoch, 9, 10, 562500},    {7, 0, 6, kEpoch + 2, 10, 9, 487500},
    };
    for (const Case& c : cases) {
        quietBattle(c.level);
        game->pInfoBar->hideIntroduce();  // the start card would keep the drop waiting for a lane
        engine::Clock::pin(c.epoch);
        iRound = c.round;
        Person* victim = make(1);
        srand48(c.seed);
        game->getGunFromNpc(victim);
        EXPECT_EQ(store().getIntegerForKey(kKeyTryId), c.tryId) << c.level << " " << c.gun;
        EXPECT_EQ(store().getIntegerForKey(kKeyTryPrice), c.price) << c.level << " " << c.gun;
        frames(160);  // the icon flies to the gun's place and the gun arrives in 2.6 s
        EXPECT_EQ(iGunID, c.gun) << c.level;
        EXPECT_EQ(game->iClipCost, 0) << "the trial is free";
        game->getGunFromNpc(victim);  // one drop per battle
        EXPECT_EQ(iGunID, c.gun) << c.level;
    }
    for (int level : {0, 1}) {
        quietBattle(level);
        Person* victim = make(1);
        srand48(6);
        game->getGunFromNpc(victim);
        frames(160);
        EXPECT_EQ(iGunID, 1) << "no drops on level " << level;
    }
}

TEST_F(WeaponsTest, SwitchingSkipsEmptySlotsAndWaitsForALiveBeam) {
    store().setIntegerForKey(formatKey(kKeySelectGun, 1), 5);  // gun 4 in the second slot, the first empty
    store().setIntegerForKey(formatKey(kKeySelectGun, 2), 4);  // gun 6 in the third
    quietBattle(1);
    const Vec2 left{373, 45}, right{592, 45};
    struct Step {
        Vec2 arrow;
        int gun;
    };
    for (const Step s : {Step{right, 4}, Step{right, 6}, Step{right, 1}, Step{left, 6}, Step{left, 4}, Step{left, 1}}) {
        tap(s.arrow);
        EXPECT_EQ(iGunID, s.gun);
    }
    tap(left);
    ASSERT_EQ(iGunID, 6);
    store().setIntegerForKey(kKeyMyGold, 1000);
    press({480, 500});
    frames(10);
    lift({480, 500});
    frames(1);
    ASSERT_NE(game->pBeam, nullptr);
    tap(right);
    EXPECT_EQ(iGunID, 6);  // the flame must burn out first
    frames(150);
    EXPECT_EQ(game->pBeam, nullptr);
    tap(right);
    EXPECT_EQ(iGunID, 1);
}

TEST_F(WeaponsTest, ALongFightLeavesNoLabelsBehind) {
    armed(2);
    Person* victim = make(1);
    victim->setPosition(300, 400);
    const auto labels = [this] {
        int n = 0;
        for (engine::Node* c : game->getChildren()) n += dynamic_cast<engine::Label*>(c) != nullptr;
        return n;
    };
    const int before = labels();
    press({480, 600});
    for (int s = 0; s < 60; ++s) {
        frames(60);
        victim->adminGoldScore(5);
    }
    lift({480, 600});
    frames(120);
    EXPECT_EQ(labels(), before);
}

TEST_F(WeaponsTest, ACannonHitBleedsOnTheEnemyNotInTheCorner) {
    armed(4);
    Person* target = make(1);
    target->fHP = target->fMaxHP = 100000;
    target->setPosition(476, 320);
    frames(1);  // the world moves its box onto it
    press({476, 600});
    for (int f = 0; f < 30 && target->fHP == target->fMaxHP; ++f) frames(1);
    lift({476, 600});
    ASSERT_LT(target->fHP, target->fMaxHP);
    // The cannon's discs are sensors: their contact has no manifold point, the body's is used.
    EXPECT_NEAR(target->hitPoint.x, 476, 1);
    EXPECT_NEAR(target->hitPoint.y, 320 + target->fHeight * 0.5f, 1);
}

// A beam hurts on every step of contact. Its blood and its own hit effect play one at a time at
// the enemy and start again once played, for as long as the beam holds; a copy a step would pile
// thirty of the same animation on one spot.
TEST_F(WeaponsTest, ABeamHeldOnAnEnemyPlaysOneBloodAndOneHitEffectAtATime) {
    for (int gun : {6, 9}) {
        SCOPED_TRACE(gun);
        armed(gun);
        Person* target = make(1);
        target->fHP = target->fMaxHP = 1e6f;
        // Where the flame, the shorter beam, burns when aimed straight up.
        const Vec2 soldier = game->pBody->getPosition();
        target->setPosition(soldier.x, soldier.y + 195 - target->fHeight * 0.5f);
        frames(1);
        press({soldier.x, 600});
        size_t mostBlood = 0, mostExtra = 0;
        std::set<engine::Node*> bloods, extras;
        int hurtFrames = 0;
        for (int f = 0; f < 150; ++f) {
            const float hp = target->fHP;
            frames(1);
            if (target->fHP < hp) ++hurtFrames;
            size_t blood = 0, extra = 0;
            for (Effect* e : childrenOfType<Effect>(game)) {
                if (e->getZOrder() == target->getZOrder() + 100) ++blood, bloods.insert(e);
                if (e->getZOrder() == target->getZOrder() + 101) ++extra, extras.insert(e);
            }
            mostBlood = std::max(mostBlood, blood);
            mostExtra = std::max(mostExtra, extra);
        }
        lift({soldier.x, 600});
        ASSERT_GT(hurtFrames, 100);  // the beam holds on the enemy
        EXPECT_EQ(mostBlood, 1u);
        EXPECT_EQ(mostExtra, 1u);
        EXPECT_GE(bloods.size(), 2u);
        EXPECT_GE(extras.size(), 2u);
    }
}

TEST_F(WeaponsTest, AFingerDownAsTheBattleStartsFiresOnceTheCardGoes) {
    // Level 1 opens with its round card, level 6 with the scene's talk; either way the finger that
    // takes it away stays down and fires, as a new press would.
    for (int level : {1, 6}) {
        SCOPED_TRACE(level);
        support::resetProcess(support::kScenes);
        store().setIntegerForKey(kKeyGameTeach, 5);
        build(level);
        frames(1);
        ASSERT_TRUE(game->bIntroPending);
        press({480, 500});
        frames(60);
        EXPECT_TRUE(game->bFiring);
        EXPECT_FALSE(game->bIntroPending);
        EXPECT_GT(newShots(1), 0);
        EXPECT_FALSE(engine::Director::getInstance().isPaused());
        lift({480, 500});
        frames(1);
        EXPECT_FALSE(game->bFiring);
    }
    // A tutorial step that holds the battle takes the press for itself.
    support::resetProcess(support::kScenes);
    store().setIntegerForKey(kKeyGameTeach, 0);
    build(0);
    frames(1);
    press({480, 500});
    frames(30);
    EXPECT_FALSE(game->bFiring);
    EXPECT_EQ(newShots(1), 0);
}

TEST_F(WeaponsTest, TheGoldCostOfAFastGunAddsUpInOneRisingLabel) {
    for (int gun : {5, 10}) {  // the crossbow and the blue bolt pay several magazines a second
        SCOPED_TRACE(gun);
        armed(gun);
        auto costLabels = [this] {
            std::vector<engine::Label*> out;
            for (engine::Label* l : childrenOfType<engine::Label>(game))
                if (!l->getString().empty() && l->getString()[0] == '-') out.push_back(l);
            return out;
        };
        press({480, 500});
        int paidSince = 0, lastGold = gold(), most = 0, merges = 0;
        for (int f = 0; f < 180; ++f) {
            frames(1);
            const std::vector<engine::Label*> labels = costLabels();
            most = std::max(most, static_cast<int>(labels.size()));
            if (labels.empty()) {
                paidSince = 0;
            } else {
                const int paid = lastGold - gold();
                if (paid > 0 && paidSince > 0) ++merges;
                paidSince += paid;
                EXPECT_EQ(labels.front()->getString(), "-" + std::to_string(paidSince)) << "frame " << f;
            }
            lastGold = gold();
        }
        EXPECT_EQ(most, 1);
        EXPECT_GT(merges, 2) << "magazines came while the label showed";
        lift({480, 500});
        frames(70);
        EXPECT_TRUE(costLabels().empty()) << "the label goes a second after the last magazine";
        EXPECT_EQ(game->getChildByTag(Game::kGoldCostCoinTag), nullptr);
    }
}
