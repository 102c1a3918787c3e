// The "battle" object of the state dump: what tools and scripted runs see of a running battle.
#include "CombatFixture.h"
#include "app/GameStateDump.h"
#include "engine/base/Value.h"
#include "engine/platform/headless/HeadlessRunner.h"

using engine::HeadlessRunner;
using engine::Value;

namespace {

// A combat fixture with the game's dump installed, so that buildStateDump() can be called directly
// in a test without a headless run.
class BattleDumpTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        installGameStateDump();
    }
    void TearDown() override {
        // The provider is set on the class, not on an object, so it would outlast this test. It
        // goes before the base fixture takes down the battle it reads.
        HeadlessRunner::setStateProvider(nullptr);
        CombatFixture::TearDown();
    }
};

}  // namespace

TEST_F(BattleDumpTest, EnemiesShotsPlayerAndGuns) {
    // Stored before the battle is built, because the battle fills its gun slots from the settings.
    // The stored 5 comes out as gun 4, which the last check reads in carried[1].
    store().setIntegerForKey(formatKey(kKeySelectGun, 1), 5);  // gun 4 in the second slot
    quietBattle(1);
    HP_Player = 64.5f;
    // Seeded directly before make(1), so the random draw behind the colour is repeatable. Another
    // draw in between could change the three colour values expected below.
    srand48(22);  // a green one
    Person* green = make(1);
    green->setPosition(200, 400);
    green->fHP = 60;
    Person* dying = make(15);
    dying->setPosition(600, 400);
    dying->bDone = true;  // out of play at the next step: no longer listed
    press({476, 600});
    // Waits for the first shot, at most 10 frames, and stops there so that a second one does not
    // join the list. These frames also give the step that takes the dying enemy out of play.
    for (int f = 0; f < 10 && units(100).empty(); ++f) frames(1);
    lift({476, 600});

    const Value dump = HeadlessRunner::buildStateDump();
    const Value& battle = dump["battle"];
    ASSERT_EQ(battle.type(), Value::Type::Map);
    const Value& enemies = battle["enemies"];
    // Two enemies were made and one is done, so one is left. Fatal, because its entry is read
    // next.
    ASSERT_EQ(enemies.asArray().size(), 1u);
    const Value& e = enemies[0];
    EXPECT_EQ(e["type"].asInt(), 1);
    // Health and full health differ on purpose, 60 against 100, so that two swapped keys would
    // show.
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
    EXPECT_EQ(battle["gun"].asInt(), 1);
    // The slots in order, the empty ones left out: gun 1 in use and gun 4 beside it.
    ASSERT_EQ(battle["carried"].asArray().size(), 2u);
    EXPECT_EQ(battle["carried"][0].asInt(), 1);
    EXPECT_EQ(battle["carried"][1].asInt(), 4);
}

// The globals are dumped even without a battle, so a reader has to look at the type of "battle"
// before going into it.
TEST_F(BattleDumpTest, NoBattleNoBattleObject) {
    engine::Director::getInstance().runWithScene(engine::Scene::create());
    const Value dump = HeadlessRunner::buildStateDump();
    EXPECT_EQ(dump["battle"].type(), Value::Type::Null);
    EXPECT_EQ(dump["globals"].type(), Value::Type::Map);
}

// The "globals" object names every global by its own key, as the tools that read a dump spell
// them, each with its value: every global set to a value of its own first.
TEST_F(BattleDumpTest, TheGlobalsObjectHoldsEveryGlobalUnderItsOwnKey) {
    // An empty scene, because a running battle could change the globals. No frame runs between the
    // assignments and the dump either.
    engine::Director::getInstance().runWithScene(engine::Scene::create());
    iStage = 7, iType = 2, iGunID = 3;
    // Each array gets a run of its own, 11 to 14 here and 21 to 26 next, so a wrong array or a
    // shifted index shows in the values.
    for (int i = 0; i < 4; ++i) arrGunID[i] = 11 + i;
    for (int i = 0; i < 6; ++i) arrMagic[i] = 21 + i;
    HP_Player = 31.5f, maxHP_Player = 32.5f;
    iKill = 33, iRound = 34, iRoundTime = 35, iGameTime = 36, iStar = 2, iRMoney = 37, iIntroduce = 38;
    bGameEnd = true, bTalk11 = true, bTalk12 = false, bTalk13 = true, bTalk14 = false, bTalk15 = true;
    DialogID = 1, bMoreGame = true, bYinYue = false, iReward = 3, iCurTime = 39;
    // The comma keeps both assignments in the loop body; with a semicolon the second would fall
    // outside the loop.
    for (int i = 0; i < 8; ++i) rewardTime[i] = 41 + i, rewardGold[i] = 51 + i;
    for (int i = 0; i < 3; ++i) zheID[i] = 61 + i, zheNumb[i] = 71 + i;

    // Held by value, because the whole dump is a temporary that ends with this line.
    const Value g = HeadlessRunner::buildStateDump()["globals"];
    ASSERT_EQ(g.type(), Value::Type::Map);
    // Whole numbers and floats share one list as doubles; 31.5 and 32.5 are exact in both types.
    // maxtagCol and mintagCol are not assigned above, so 18 and 11 are the values they already
    // have.
    const struct {
        const char* key;
        double value;
    } numbers[] = {{"iStage", 7},          {"iType", 2},   {"iGunID", 3},    {"HP_Player", 31.5},
                   {"maxHP_Player", 32.5}, {"iKill", 33},  {"iRound", 34},   {"iRoundTime", 35},
                   {"iGameTime", 36},      {"iStar", 2},   {"iRMoney", 37},  {"iIntroduce", 38},
                   {"DialogID", 1},        {"iReward", 3}, {"iCurTime", 39}, {"maxtagCol", 18},
                   {"mintagCol", 11}};
    for (const auto& n : numbers) EXPECT_DOUBLE_EQ(g[n.key].asDouble(), n.value) << n.key;
    const struct {
        const char* key;
        bool value;
    } flags[] = {{"bGameEnd", true}, {"bTalk11", true}, {"bTalk12", false},  {"bTalk13", true},
                 {"bTalk14", false}, {"bTalk15", true}, {"bMoreGame", true}, {"bYinYue", false}};
    for (const auto& f : flags) {
        // The type is checked too, so a flag written as the number 0 or 1 does not pass.
        EXPECT_EQ(g[f.key].type(), Value::Type::Bool) << f.key;
        EXPECT_EQ(g[f.key].asBool(), f.value) << f.key;
    }
    // The three lists hold 17, 8 and 6 keys, and the size check at the end expects exactly those
    // 31. A global added to the dump needs an entry in one of them.
    const struct {
        const char* key;
        std::vector<int> values;
    } arrays[] = {{"arrGunID", {11, 12, 13, 14}},
                  {"arrMagic", {21, 22, 23, 24, 25, 26}},
                  {"rewardTime", {41, 42, 43, 44, 45, 46, 47, 48}},
                  {"rewardGold", {51, 52, 53, 54, 55, 56, 57, 58}},
                  {"zheID", {61, 62, 63}},
                  {"zheNumb", {71, 72, 73}}};
    for (const auto& a : arrays) {
        ASSERT_EQ(g[a.key].type(), Value::Type::Array) << a.key;
        std::vector<int> got;
        for (const Value& v : g[a.key].asArray()) got.push_back(v.asInt());
        EXPECT_EQ(got, a.values) << a.key;
    }
    // Nothing else: a key spelt another way would be a new key beside the missing one.
    EXPECT_EQ(g.asMap().size(), std::size(numbers) + std::size(flags) + std::size(arrays));
}
