// The "battle" object of the state dump: what tools and scripted runs see of a running battle.
#include "CombatFixture.h"
#include "app/GameStateDump.h"
#include "engine/base/Value.h"
#include "engine/platform/headless/HeadlessRunner.h"

using engine::HeadlessRunner;
using engine::Value;

namespace {

class BattleDumpTest : public CombatFixture {
protected:
    void SetUp() override {
        // The base runs first because it resets the director and globals that the dump reads.
        CombatFixture::SetUp();
        installGameStateDump();
    }
    void TearDown() override {
        // The provider is static and would outlive this test, so it is cleared before the base
        // tears the battle down.
        HeadlessRunner::setStateProvider(nullptr);
        CombatFixture::TearDown();
    }
};

}  // namespace

TEST_F(BattleDumpTest, EnemiesShotsPlayerAndGuns) {
    // Stored before the battle is built, because the carried guns are read from the settings at
    // that point. The stored 5 comes out as gun 4 in the dump.
    store().setIntegerForKey(formatKey(kKeySelectGun, 1), 5);  // gun 4 in the second slot
    quietBattle(1);
    HP_Player = 64.5f;
    // The seed decides the colour checked below, so no other random draw may come between it and
    // make(1).
    srand48(22);  // a green one
    Person* green = make(1);
    green->setPosition(200, 400);
    green->fHP = 60;
    Person* dying = make(15);
    dying->setPosition(600, 400);
    dying->bDone = true;  // out of play at the next step: no longer listed
    press({476, 600});
    // The press is only queued, so frames run until the first shot appears, ten at most. Stopping
    // there keeps the list at exactly one shot.
    for (int f = 0; f < 10 && units(100).empty(); ++f) frames(1);
    lift({476, 600});

    const Value dump = HeadlessRunner::buildStateDump();
    const Value& battle = dump["battle"];
    ASSERT_EQ(battle.type(), Value::Type::Map);
    const Value& enemies = battle["enemies"];
    ASSERT_EQ(enemies.asArray().size(), 1u);
    const Value& e = enemies[0];
    EXPECT_EQ(e["type"].asInt(), 1);
    EXPECT_FLOAT_EQ(e["hp"].asFloat(), 60);
    EXPECT_FLOAT_EQ(e["maxHp"].asFloat(), 100);
    EXPECT_FLOAT_EQ(e["x"].asFloat(), 200);
    EXPECT_FLOAT_EQ(e["y"].asFloat(), 400);
    EXPECT_EQ(e["state"].asInt(), -1);
    ASSERT_EQ(e["color"].asArray().size(), 3u);
    EXPECT_EQ(e["color"][0].asInt(), 20);
    EXPECT_EQ(e["color"][1].asInt(), 236);
    EXPECT_EQ(e["color"][2].asInt(), 40);
    ASSERT_EQ(battle["shots"].asArray().size(), 1u);
    EXPECT_EQ(battle["shots"][0]["kind"].asInt(), 1);
    EXPECT_GT(battle["shots"][0]["y"].asFloat(), 22);
    EXPECT_FLOAT_EQ(battle["playerHP"].asFloat(), 64.5f);
    // Carrying gun 4 does not select it: the battle still holds gun 1.
    EXPECT_EQ(battle["gun"].asInt(), 1);
    ASSERT_EQ(battle["carried"].asArray().size(), 2u);
    EXPECT_EQ(battle["carried"][0].asInt(), 1);
    EXPECT_EQ(battle["carried"][1].asInt(), 4);
}

TEST_F(BattleDumpTest, NoBattleNoBattleObject) {
    // A bare scene has no battle layer, so looking up the key gives Null while the globals are
    // still dumped.
    engine::Director::getInstance().runWithScene(engine::Scene::create());
    const Value dump = HeadlessRunner::buildStateDump();
    EXPECT_EQ(dump["battle"].type(), Value::Type::Null);
    EXPECT_EQ(dump["globals"].type(), Value::Type::Map);
}
