#include <box2d/box2d.h>

#include "app/GameGlobals.h"
#include "app/Notifications.h"
#include "battle/WorldStepSettings.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "gtest/gtest.h"
#include "physics/BattleWorld.h"
#include "support/ProcessReset.h"

using engine::Director;

namespace {

// A world with units built by hand, in a running scene so their actions run.
class ContactRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        processReset.setUp();
        fresh();
    }
    void TearDown() override {
        drop();
        processReset.tearDown();
    }
    // A new empty world in a new running scene.
    void fresh() {
        drop();
        support::resetProcess(support::kGlobals);
        scene = engine::Scene::create();
        Director::getInstance().runWithScene(scene);
        world = std::make_unique<::BattleWorld>(b2Vec2(0, 0));
    }
    void drop() {
        if (scene)
            for (engine::Node* n : scene->getChildren())
                if (auto* p = dynamic_cast<Person*>(n)) p->setUserData(nullptr);
        world.reset();
        support::resetProcess(support::kScenes);
        scene = nullptr;
    }

    // Makes a square of side 2 * half metres. The link runs both ways: the body's user data leads
    // contacts to the Person, and the Person's user data leads back to the body. A null owner
    // makes a plain obstacle.
    b2Body* body(Person* owner, b2BodyType type, b2Vec2 at, float half, bool sensor = false) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
        b2Body* b = world->world()->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(half, half);
        b2FixtureDef f;
        f.shape = &box;
        f.density = 1;
        f.isSensor = sensor;
        b->CreateFixture(&f);
        if (owner) owner->setUserData(b);
        return b;
    }

    // An enemy whose box centre stands at (x, y) metres.
    Person* enemy(float hp, float x = 10, float y = 10) {
        // Scale is 32 pixels to the metre: the box of half size 1 is 64 pixels high, which matches
        // fHeight, and the centred anchor puts the node on the body's centre.
        Person* e = Person::create();
        e->iKind = kKindEnemy;
        e->iNpcType = 1;
        e->fHP = e->fMaxHP = hp;
        e->fHeight = 64;
        e->setAnchorPoint({0.5f, 0.5f});
        e->setPosition(x * 32, y * 32);
        scene->addChild(e);
        body(e, b2_dynamicBody, {x, y}, 1);
        return e;
    }

    // By default it starts at the enemy's default position, well inside its box, so the two touch
    // in the first step. Kind 100, the ice, is a sensor: it reports contacts but pushes nothing.
    Person* shot(int gunKind, float attack, float x = 10, float y = 10) {
        Person* s = Person::create();
        s->iKind = kKindShot;
        s->iGunKind = gunKind;
        s->fAttack = attack;
        s->fIceTime = 2;
        s->setPosition(x * 32, y * 32);
        scene->addChild(s);
        body(s, b2_dynamicBody, {x, y}, 0.2f, gunKind == 100);
        return s;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Physics goes first, so the frame that follows already sees the units this step has
            // used up.
            world->Step(&settings);
            Director::getInstance().mainLoopStep(1.0f / 60.0f);
        }
    }

    engine::Scene* scene = nullptr;
    std::unique_ptr<::BattleWorld> world;
    WorldStepSettings settings;
    support::ProcessReset processReset;
};

}  // namespace

TEST_F(ContactRulesTest, StoppingShotDisappearsOnAnObstacleAndABeamPasses) {
    body(nullptr, b2_staticBody, {5, 5}, 1);
    // Held here: the used-up bullet leaves the scene at the end of the frame.
    engine::RefPtr<Person> bullet = shot(1, 10, 5, 5);
    engine::RefPtr<Person> beam = shot(9, 10, 5, 5);
    step();
    EXPECT_EQ(bullet->iState, kStateOutOfPlay);
    EXPECT_FALSE(bullet->isVisible());
    EXPECT_EQ(bullet->body(), nullptr);  // its body went at the end of the step
    EXPECT_NE(beam->iState, kStateOutOfPlay);
    EXPECT_NE(beam->body(), nullptr);
}

TEST_F(ContactRulesTest, HitsByKind) {
    struct Case {
        const char* what;
        int gunKind;
        float attack;
        float hp;
        int healState, phaseState;
        float expectHp;
        bool shotOut, enemyOut, iced;
        int goldRate;
    };
    // The shield turns the attack into healing: 90 + 30 = 120, held at the maximum of 100. An
    // overkill such as 100 - 200 ends at 0, not below.
    const Case cases[] = {
        {"bullet wounds", 1, 30, 100, 0, 0, 70, true, false, false, 1},
        {"exact kill", 1, 100, 100, 0, 0, 0, true, true, false, 1},
        {"a fraction left keeps it alive", 1, 99.5f, 100, 0, 0, 0.5f, true, false, false, 1},
        {"kill by kind 8 pays ten times", 8, 200, 100, 0, 0, 0, true, true, false, 10},
        {"shield heals, capped", 3, 30, 90, 1, 0, 100, true, false, false, 1},
        {"phased out: untouched, shot stays", 1, 30, 100, 0, 1, 100, false, false, false, 1},
        {"ice freezes without damage", 100, 30, 100, 0, 0, 100, false, false, true, 1},
    };
    for (const Case& c : cases) {
        fresh();
        Person* e = enemy(c.hp);
        // enemy() sets the maximum to the starting health; the shield case starts at 90 and needs
        // room to heal up to 100.
        e->fMaxHP = 100;
        e->iHealState = c.healState;
        e->iPhaseState = c.phaseState;
        Person* s = shot(c.gunKind, c.attack);
        world->Step(&settings);
        EXPECT_FLOAT_EQ(e->fHP, c.expectHp) << c.what;
        EXPECT_EQ(s->iState == kStateOutOfPlay, c.shotOut) << c.what;
        EXPECT_EQ(e->iState == kStateOutOfPlay, c.enemyOut) << c.what;
        EXPECT_EQ(e->bIced, c.iced) << c.what;
        EXPECT_EQ(e->iGoldRate, c.goldRate) << c.what;
    }
}

TEST_F(ContactRulesTest, BeamHurtsOnEveryStepOfContact) {
    Person* e = enemy(1000);
    Person* beam = shot(6, 10);
    world->Step(&settings);
    // Once when the contact begins and once more in the solver of the same step.
    EXPECT_FLOAT_EQ(e->fHP, 980);
    EXPECT_EQ(e->iHitGun, 6);
    // The contact already exists, so only the solver's hit is left in each step: 980 - 10 - 10 =
    // 960.
    world->Step(&settings);
    world->Step(&settings);
    EXPECT_FLOAT_EQ(e->fHP, 960);
    EXPECT_NE(beam->iState, kStateOutOfPlay);
}

// Every kind of shot on an enemy over three steps of contact: the stopping kinds hurt once and
// are used up, the beams (flame, green beam, a blue bolt's burst) hurt while they touch and fly
// on, a blast hurts once and stays; on a shielded enemy a beam heals while it touches.
TEST_F(ContactRulesTest, EveryShotKindHurtsOrHealsByItsOwnRule) {
    struct Case {
        int gunKind;
        bool shielded;
        float afterOne, afterThree;
        bool usedUp;
    };
    const Case cases[] = {
        {1, false, 990, 990, true},  {2, false, 990, 990, true},   {3, false, 990, 990, true},
        {4, false, 990, 990, true},  {5, false, 990, 990, true},   {7, false, 990, 990, true},
        {8, false, 990, 990, true},  {10, false, 990, 990, true},  {6, false, 980, 960, false},
        {9, false, 980, 960, false}, {18, false, 980, 960, false}, {80, false, 990, 990, false},
        {6, true, 520, 540, false},  {9, true, 520, 540, false},   {18, true, 520, 540, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.gunKind << (c.shielded ? " on a shield" : ""));
        fresh();
        Person* e = enemy(c.shielded ? 500 : 1000);
        e->fMaxHP = 1000;
        e->iHealState = c.shielded ? 1 : 0;
        engine::RefPtr<Person> s = shot(c.gunKind, 10);
        world->Step(&settings);
        EXPECT_FLOAT_EQ(e->fHP, c.afterOne);
        world->Step(&settings);
        world->Step(&settings);
        EXPECT_FLOAT_EQ(e->fHP, c.afterThree);
        EXPECT_EQ(s->iState == kStateOutOfPlay, c.usedUp);
    }
}

TEST_F(ContactRulesTest, OfTwoStoppingShotsOnOneEnemyTheKillerIsUsedUpAndTheOtherFliesOn) {
    // Either shot alone is enough to kill, so a second hit would show up as a second used-up shot
    // or a second death.
    Person* e = enemy(10);
    // Held here: the used-up bullet leaves the scene at the end of the frame.
    engine::RefPtr<Person> first = shot(1, 10);
    engine::RefPtr<Person> second = shot(2, 10);
    world->Step(&settings);
    EXPECT_EQ(e->iState, kStateOutOfPlay);
    EXPECT_EQ(e->body(), nullptr);
    EXPECT_FLOAT_EQ(e->fHP, 0);
    // The enemy is out of play once the first shot has killed it: the second touches nothing.
    const int usedUp = (first->iState == kStateOutOfPlay) + (second->iState == kStateOutOfPlay);
    EXPECT_EQ(usedUp, 1);
    // Box2D's contact order decides which shot kills, so the survivor is looked up instead of
    // assumed.
    Person* flying = first->iState == kStateOutOfPlay ? second.get() : first.get();
    EXPECT_TRUE(flying->isVisible());
    EXPECT_NE(flying->body(), nullptr);
    EXPECT_EQ(iKill, 1);  // one death: the enemy was queued and removed once
    EXPECT_TRUE(world->removalQueue().empty());
}

TEST_F(ContactRulesTest, TwoStoppingShotsOnAnEnemyThatSurvivesBothAreBothUsedUp) {
    // 30 - 10 - 10 leaves 10, so the enemy is still in play when the second shot lands and both
    // are spent.
    Person* e = enemy(30);
    engine::RefPtr<Person> first = shot(1, 10);
    engine::RefPtr<Person> second = shot(2, 10);
    world->Step(&settings);
    EXPECT_FLOAT_EQ(e->fHP, 10);
    EXPECT_NE(e->iState, kStateOutOfPlay);
    EXPECT_EQ(first->iState, kStateOutOfPlay);
    EXPECT_EQ(second->iState, kStateOutOfPlay);
    EXPECT_EQ(first->body(), nullptr);
    EXPECT_EQ(second->body(), nullptr);
}

TEST_F(ContactRulesTest, WinNeedsTheClockPastTheRoundsAndNoEnemyBody) {
    int wins = 0;
    engine::NotificationCenter::getInstance().addObserver(
        this, [&](engine::Ref*) { ++wins; }, kNoteWin);
    iRoundTime = 25;
    iGameTime = 40;  // exactly R + 15: not yet
    world->Step(&settings);
    EXPECT_EQ(wins, 0);
    // The clock condition now holds, so from here only the enemy's body keeps the win back.
    iGameTime = 41;
    Person* e = enemy(100);
    world->Step(&settings);
    EXPECT_EQ(wins, 0);  // an enemy body is still in the world
    e->bDone = true;     // it leaves play at this step
    world->Step(&settings);
    EXPECT_EQ(wins, 0);  // it still had a body while the step looked
    // The body is gone now, and each of the two steps posts its own win; whoever listens has to
    // cope with repeats.
    world->Step(&settings);
    world->Step(&settings);
    EXPECT_EQ(wins, 2);  // posted on every step while it holds
    // The observer refers to the local counter and must not outlive it.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(ContactRulesTest, EveryStoppingKindStopsAtAWallAndEveryBeamPassesIt) {
    struct Case {
        int gunKind;
        bool stops;
    };
    const Case cases[] = {{1, true}, {2, true},  {3, true},  {4, true},  {5, true},  {7, true},
                          {8, true}, {10, true}, {6, false}, {9, false}, {18, false}};
    for (const Case& c : cases) {
        fresh();
        body(nullptr, b2_staticBody, {5, 5}, 1);
        engine::RefPtr<Person> s = shot(c.gunKind, 10, 5, 5);
        world->Step(&settings);
        EXPECT_EQ(s->iState == kStateOutOfPlay, c.stops) << "kind " << c.gunKind;
        // A stopped shot loses its body within the same step, while a beam keeps its own and can
        // go on hitting.
        EXPECT_EQ(s->body() == nullptr, c.stops) << "kind " << c.gunKind;
    }
}

TEST_F(ContactRulesTest, BelowHalfTheirHealthType11RaisesItsShieldAndType13PhasesOut) {
    struct Case {
        int npcType;
        float hp;  // of 100
        int healState, phaseState;
    };
    // The limit is strict: 49 of 100 triggers the change and 50 does not. Type 1 has neither
    // ability, even at 10.
    const Case cases[] = {
        {11, 49, 1, 0}, {11, 50, 0, 0}, {11, 100, 0, 0}, {13, 49, 0, 1}, {13, 50, 0, 0}, {1, 10, 0, 0},
    };
    for (const Case& c : cases) {
        fresh();
        Person* e = enemy(100);
        e->iNpcType = c.npcType;
        // Only the current health is lowered; the maximum stays at 100, so the value reads as a
        // percentage.
        e->fHP = c.hp;
        // There is no shot in the world, so the change comes from the step itself and not from a
        // hit.
        world->Step(&settings);
        EXPECT_EQ(e->iHealState, c.healState) << "type " << c.npcType << " at " << c.hp;
        EXPECT_EQ(e->iPhaseState, c.phaseState) << "type " << c.npcType << " at " << c.hp;
    }
}
