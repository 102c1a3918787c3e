// An enemy's attack on the player: damage through the defence value, the dodge draw (the clock
// is pinned, so the draw is known: 78 at 1767225600, 48 one second later) and the share of the
// damage reflected back into the attacker.
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "app/Notifications.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/base/Clock.h"
#include "ui/Effect.h"

namespace {

constexpr time_t kDraw78 = 1767225600;  // srand48 of this second, then lrand48() % 100 == 78
constexpr time_t kDraw48 = 1767225601;  // and == 48

// Each test runs against a battle made in SetUp. The notifications an attack posts are gathered in
// posted, so a test can check both the numbers and what the rest of the game is told.
class PlayerDamageTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        build(1, 1);
        // Passing this as the observer lets TearDown drop both registrations in one call. The
        // callback captures name by value because the loop variable is gone by the time a
        // notification arrives.
        for (const char* name : {kNoteFail, kNoteHealthChanged})
            engine::NotificationCenter::getInstance().addObserver(
                this, [this, name](engine::Ref*) { posted.push_back(name); }, name);
    }
    // The observers go before the fixture dies, since their callbacks write to its posted member.
    // Unpinning keeps the fixed second from leaking into later tests.
    void TearDown() override {
        engine::Clock::unpin();
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        BattleFixture::TearDown();
    }
    // Builds an enemy by hand, without a physics body. Height 64, position (480, 60) and z order
    // 100 are the figures the strike effect test computes its expectations from.
    Person* attacker(float attack, float hp, int type = 1) {
        Person* p = Person::create();
        p->iKind = kKindEnemy;
        p->iNpcType = type;
        p->fAttack = attack;
        p->fMaxHP = 100;
        p->fHP = hp;
        p->fHeight = 64;
        p->pGame = game;
        p->setPosition(480, 60);
        game->addChild(p, 100);
        return p;
    }
    // Names in the order they were posted; the comparison with wantPosts is sensitive to order and
    // to repeats.
    std::vector<std::string> posted;
};

struct AttackCase {
    const char* what;
    time_t clock;
    // Percentages that go into arrMagic[3], [4] and [5]. Damage is attack * 100 / defence, so a
    // higher defence means less damage, and reflect takes its share of that result: attack 10 at
    // defence 50 deals 20, and 10 % of it costs the attacker 2.
    int defence, dodge, reflect;
    float attack, enemyHp, playerHp;
    float wantPlayer, wantEnemy;
    bool wantDone;
    std::vector<std::string> wantPosts;
};

TEST_F(PlayerDamageTest, OneAttackThroughDefenceDodgeAndReflection) {
    // When the player's health runs out, Fail is expected ahead of the health change. A dodged
    // attack posts nothing at all.
    const std::vector<std::string> blood = {kNoteHealthChanged}, fail = {kNoteFail, kNoteHealthChanged}, none = {};
    const AttackCase cases[] = {
        {"defence 125: 2 x 100 / 125", kDraw78, 125, 0, 0, 2, 50, 100, 98.4f, 50, false, blood},
        {"defence 100: the attack as it is", kDraw78, 100, 0, 0, 2, 50, 100, 98, 50, false, blood},
        {"defence 50 doubles it", kDraw78, 50, 0, 0, 10, 50, 100, 80, 50, false, blood},
        {"8 % of 10 reflected", kDraw78, 100, 0, 8, 10, 50, 100, 90, 49.2f, false, blood},
        {"the share of the damage after defence", kDraw78, 50, 0, 10, 10, 50, 100, 80, 48, false, blood},
        {"a draw equal to the dodge value dodges", kDraw78, 100, 78, 8, 10, 50, 100, 100, 50, false, none},
        {"a draw above it hits", kDraw78, 100, 77, 8, 10, 50, 100, 90, 49.2f, false, blood},
        {"dodge 50 against 78 hits", kDraw78, 100, 50, 0, 10, 50, 100, 90, 50, false, blood},
        {"dodge 50 against 48 dodges", kDraw48, 100, 50, 0, 10, 50, 100, 100, 50, false, none},
        {"dodge 48 against 48 dodges", kDraw48, 100, 48, 0, 10, 50, 100, 100, 50, false, none},
        {"dodge 47 against 48 hits", kDraw48, 100, 47, 0, 10, 50, 100, 90, 50, false, blood},
        {"reflected into exactly 0", kDraw78, 100, 0, 8, 12.5f, 1, 100, 87.5f, 0, true, blood},
        {"reflected below 0 stops at 0", kDraw78, 100, 0, 50, 10, 1, 100, 90, 0, true, blood},
        {"the last health: 0 and Fail", kDraw78, 125, 0, 0, 2, 50, 1.6f, 0, 50, false, fail},
        {"more than the last health: 0, not below", kDraw78, 100, 0, 0, 10, 50, 4, 0, 50, false, fail},
        {"half a point left lives on", kDraw78, 100, 0, 0, 10, 50, 10.5f, 0.5f, 50, false, blood},
    };
    // All cases share one battle, so each pass sets every input again and clears posted before
    // attacking.
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Clock::pin(c.clock);
        arrMagic[3] = c.defence;
        arrMagic[4] = c.dodge;
        arrMagic[5] = c.reflect;
        HP_Player = c.playerHp;
        posted.clear();
        Person* e = attacker(c.attack, c.enemyHp);
        e->CallBack_Attack();
        // A tolerance is needed because results such as 100 - 1.6 have no exact float value.
        EXPECT_NEAR(HP_Player, c.wantPlayer, 1e-4);
        EXPECT_NEAR(e->fHP, c.wantEnemy, 1e-4);
        EXPECT_EQ(e->bDone, c.wantDone);
        EXPECT_EQ(posted, c.wantPosts);
        e->removeFromParent();
    }
}

TEST_F(PlayerDamageTest, AnAttackThatLandsTurnsTheAttackerRedAndADodgedOneDoesNot) {
    // One pin serves both attacks: the draw is 78 each time, so raising the dodge value from 0 to
    // 78 is what turns the second hit into a dodge.
    engine::Clock::pin(kDraw78);
    arrMagic[3] = 100;
    arrMagic[4] = 0;
    arrMagic[5] = 8;
    HP_Player = 100;
    Person* e = attacker(10, 50);
    e->CallBack_Attack();
    EXPECT_EQ(e->getColor(), (engine::Color3B{255, 0, 0}));
    Person* dodged = attacker(10, 50);
    arrMagic[4] = 78;
    dodged->CallBack_Attack();
    EXPECT_EQ(dodged->getColor(), engine::Color3B::WHITE);  // a dodged attack reflects nothing
}

TEST_F(PlayerDamageTest, AnAttackerReflectedToDeathDiesAtTheNextStepAndPaysItsGold) {
    engine::Clock::pin(kDraw78);
    arrMagic[3] = 100;
    arrMagic[4] = 0;
    arrMagic[5] = 8;
    HP_Player = 100;
    // 8 % of 12.5 is exactly 1, the attacker's whole health, so the reflection leaves it at 0.
    Person* e = attacker(12.5f, 1);
    e->fMaxHP = 2000;  // worth 20 gold
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {15, 2};
    // The body points to the enemy here and setUserData below points the enemy back to the body.
    // Both links are made by hand because attacker() makes neither.
    def.userData.pointer = reinterpret_cast<uintptr_t>(e);
    b2Body* b = game->pWorld->world()->CreateBody(&def);
    b2CircleShape disc;
    disc.m_radius = 0.5f;
    b->CreateFixture(&disc, 1);
    e->setUserData(b);
    // Gold and kills are compared as differences, so whatever the store and the counter held
    // beforehand does not matter.
    const int goldBefore = store().getIntegerForKey(kKeyMyGold);
    const int killsBefore = iKill;
    e->CallBack_Attack();
    ASSERT_TRUE(e->bDone);
    // The attack itself only marks the enemy with bDone. The world step acts on that mark: it
    // takes the enemy out of play, detaches its body and pays out. The local b is not used after
    // it.
    game->pWorld->Step(&game->settings);
    EXPECT_EQ(e->iState, kStateOutOfPlay);
    EXPECT_EQ(e->body(), nullptr);
    EXPECT_EQ(store().getIntegerForKey(kKeyMyGold), goldBefore + 20);
    EXPECT_EQ(iKill, killsBefore + 1);
}

TEST_F(PlayerDamageTest, HeavyAttackersStrikeWithAnEffectJustAboveThem) {
    engine::Clock::pin(kDraw78);
    arrMagic[3] = 100;
    HP_Player = 100;
    for (int type : {1, 8, 15}) {
        Person* e = attacker(1, 50, type);
        e->setRotation(30);
        // Counted after the attacker is added, so the effect is the one child that can make a
        // difference. Earlier attackers stay in the battle, hence a fresh count on each pass.
        const size_t before = game->getChildrenCount();
        e->CallBack_Attack();
        const bool heavy = type != 1;
        // Fatal on a mismatch, because the code below takes the last child to be the new effect.
        ASSERT_EQ(game->getChildrenCount(), before + (heavy ? 1 : 0)) << "type " << type;
        if (!heavy) continue;
        auto* strike = dynamic_cast<Effect*>(game->getChildren().back());
        ASSERT_NE(strike, nullptr);
        EXPECT_EQ(strike->getZOrder(), 101);
        // 92 is the attacker's y of 60 plus 32, half its height of 64.
        EXPECT_EQ(strike->getPosition(), engine::Vec2(480, 92));
        EXPECT_EQ(strike->getRotation(), 30);
    }
}

struct BombCase {
    float x, y;
    float wantPlayer;
};

// The bomb deals 10 * 100 / 125 = 8, hence 92 where it hurts. The cases take two opposite corners
// and a point inside the post, then points one pixel past its left, right and upper edges.
TEST_F(PlayerDamageTest, TheBombOfADeadType12HurtsOnlyOnThePostAndThroughDefenceWithoutReflection) {
    engine::Clock::pin(kDraw78);
    arrMagic[3] = 125;
    arrMagic[4] = 0;
    // Set high on purpose: reflecting half of 8 would cut the bomb's health from 5 to 1, so an
    // unchanged 5 shows that nothing came back.
    arrMagic[5] = 50;
    // Cells of rows 0 to 2 and columns 11 to 18 are the post: x 352..607, y 0..95.
    const BombCase cases[] = {
        {352, 0, 92}, {607, 95, 92}, {480, 40, 92}, {351, 40, 100}, {608, 40, 100}, {480, 96, 100},
    };
    for (const BombCase& c : cases) {
        HP_Player = 100;
        Person* bomb = Person::create();
        bomb->iKind = kKindShot;
        bomb->iGunKind = 120;
        bomb->iState = kStateOutOfPlay;
        bomb->fAttack = 10;
        bomb->fHP = 5;
        bomb->pGame = game;
        bomb->setPosition(c.x, c.y);
        game->addChild(bomb);
        bomb->adminDisappear();
        EXPECT_NEAR(HP_Player, c.wantPlayer, 1e-4) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(bomb->fHP, 5);
    }
}

}  // namespace
