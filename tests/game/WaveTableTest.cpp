// Every level's waves as the spawners make them: which creators a level draws from (and in
// which order the reseeded draw picks them), the hit points each round adds, the final enemy
// with its factor, and how many spawners take part.
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CombatFixture.h"

namespace {
constexpr int kBoss = -1;

struct WaveRow {
    int level;
    int spawners;
    std::vector<int> creators;  // a draw mod their number picks one, in this order
    int finalCreator;           // 0 none
    float finalFactor;
};

// clang-format off
const WaveRow kWaves[] = {
    {0, 4, {1}, 0, 0},
    {1, 4, {1}, 0, 0},
    {2, 4, {1, 4}, 12, 4},
    {3, 4, {1, 4}, 0, 0},
    {4, 4, {4}, 0, 0},
    {5, 5, {4}, 15, 10},
    {6, 4, {3}, 0, 0},
    {7, 4, {3}, 0, 0},
    {8, 4, {3, 7}, 0, 0},
    {9, 4, {3, 7}, 0, 0},
    {10, 4, {7}, 0, 0},
    {11, 5, {7}, 12, 10},
    {12, 4, {7}, 0, 0},
    {13, 4, {7, 12}, 0, 0},
    {14, 4, {5, 15}, 0, 0},
    {15, 4, {5, 12}, 0, 0},
    {16, 4, {5, 15}, 0, 0},
    {17, 5, {5}, 8, 10},
    {18, 4, {5, 15}, 0, 0},
    {19, 4, {5, 12}, 0, 0},
    {20, 4, {2, 15}, 0, 0},
    {21, 4, {2, 15}, 0, 0},
    {22, 4, {2, 15, 8}, 0, 0},
    {23, 5, {2}, 14, 10},
    {24, 4, {2, 5, 8}, 0, 0},
    {25, 4, {5, 14, 12}, 0, 0},
    {26, 4, {2, 15, 8}, 0, 0},
    {27, 4, {7, 14}, 0, 0},
    {28, 4, {7, 5, 15}, 0, 0},
    {29, 5, {2, 8}, 11, 10},
    {30, 4, {6, 8, 7, 15}, 0, 0},
    {31, 4, {6, 5, 11, 14}, 0, 0},
    {32, 4, {6, 2, 8, 12}, 0, 0},
    {33, 4, {6, 14, 7, 12}, 0, 0},
    {34, 4, {6, 11, 15, 8}, 0, 0},
    {35, 5, {6, 8, 11}, kBoss, 0},
};
// clang-format on

// Hit points per difficulty step of the creators that waves use.
const std::map<int, float> kHpFactor = {{1, 100}, {2, 100},  {3, 150},   {4, 150},   {5, 250},   {6, 250},
                                        {7, 300}, {8, 2000}, {11, 2000}, {12, 2000}, {14, 2000}, {15, 1500}};
constexpr float kBossHp = 100000;
constexpr int kDifficulty = 2;

// The creator whose art an enemy wears ("npc7_moveD" -> 7), or kBoss.
int creatorOf(const Person* p) {
    if (p->iNpcType == 100) return kBoss;
    if (!p->szMoveD) return 0;
    return std::atoi(std::string(p->szMoveD).substr(3).c_str());
}
}  // namespace

class WaveTableTest : public CombatFixture {
protected:
    // Spawns once through spawner 1's path and returns what came out (nullptr for nothing).
    Person* spawnOnce() {
        std::set<Person*> before;
        for (Person* p : units(1)) before.insert(p);
        game->CreateStageNpc(*game->arrSpawnPaths[0]);
        Person* made = nullptr;
        int count = 0;
        for (Person* p : units(1))
            if (!before.count(p)) {
                made = p;
                ++count;
            }
        EXPECT_LE(count, 1) << "one call spawned " << count;
        return made;
    }
};

TEST_F(WaveTableTest, EveryLevelSpawnsItsCreatorsAndItsFinalEnemy) {
    ASSERT_EQ(sizeof kWaves / sizeof kWaves[0], 36u);
    for (const WaveRow& row : kWaves) {
        SCOPED_TRACE(testing::Message() << "level " << row.level);
        engine::Director::getInstance().reset();
        quietBattle(row.level, kDifficulty);
        const int R = iRoundTime;
        const float stageFactor = row.level > 2 ? 2 : 1;

        // The type of each spawn, over many seconds: a level with several creators reseeds
        // with the second and picks by the draw mod their number; a level with one never draws.
        std::set<int> seen;
        for (int second = 0; second < 40; ++second) {
            engine::Clock::pin(kEpoch + second);
            srand48(12345);
            iRound = 0;
            iGameTime = 1;
            Person* p = spawnOnce();
            ASSERT_NE(p, nullptr) << "no spawn in round 0";
            int want = row.creators.front();
            if (row.creators.size() > 1) {
                srand48(kEpoch + second);
                want = row.creators[static_cast<size_t>(lrand48() % static_cast<long>(row.creators.size()))];
            }
            EXPECT_EQ(creatorOf(p), want) << "column type, second " << second;
            seen.insert(creatorOf(p));
            discard(p);
        }
        EXPECT_EQ(seen, std::set<int>(row.creators.begin(), row.creators.end())) << "column type: choices seen";

        // Each round adds its hit points, doubled above level 2.
        for (int round = 0; round <= 2; ++round) {
            engine::Clock::pin(kEpoch);
            iRound = round;
            iGameTime = 1;
            Person* p = spawnOnce();
            ASSERT_NE(p, nullptr) << "no spawn in round " << round;
            const int c = creatorOf(p);
            const float hp = (kHpFactor.at(c) * kDifficulty + kDifficulty * round * 100) * stageFactor;
            EXPECT_FLOAT_EQ(p->fHP, hp) << "round " << round << ": hit points of creator " << c;
            EXPECT_FLOAT_EQ(p->fMaxHP, hp) << "round " << round;
            discard(p);
        }

        // After round 2 and its pause: the final enemy once, or nothing.
        iRound = 2;
        iGameTime = R + 11;
        game->bFinalSpawned = false;
        Person* last = spawnOnce();
        if (row.finalCreator == 0) {
            EXPECT_EQ(last, nullptr) << "column final enemy: a level without one spawned one";
        } else {
            ASSERT_NE(last, nullptr) << "column final enemy: none spawned";
            EXPECT_EQ(creatorOf(last), row.finalCreator) << "column final enemy";
            const float base = row.finalCreator == kBoss
                                   ? kBossHp * kDifficulty
                                   : kHpFactor.at(row.finalCreator) * kDifficulty * row.finalFactor;
            const float hp = (base + kDifficulty * 2 * 100) * stageFactor;
            EXPECT_FLOAT_EQ(last->fHP, hp) << "column factor";
            if (row.level == 2) {
                EXPECT_FLOAT_EQ(last->fAttack, 15);
            }
            EXPECT_EQ(spawnOnce(), nullptr) << "column final enemy: spawned twice";
        }

        // Spawner 5 ticks only on the levels that have it.
        const int before = iGameTime = 3;
        iRound = 0;
        game->tickNpc5(0);
        EXPECT_EQ(iGameTime - before, row.spawners == 5 ? 1 : 0) << "column spawners";
        EXPECT_EQ(game->arrSpawnPaths.size(), static_cast<size_t>(row.spawners)) << "column spawners";
    }
}

TEST_F(WaveTableTest, RoundsSpawnThenPauseThenChange) {
    for (int level : {0, 1, 2, 17}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        engine::Director::getInstance().reset();
        quietBattle(level, kDifficulty);
        const int R = iRoundTime;
        iRound = 0;
        iGameTime = R;
        EXPECT_NE(spawnOnce(), nullptr) << "the last tick of a round spawns";
        for (int t : {R + 1, R + 10}) {
            iGameTime = t;
            EXPECT_EQ(spawnOnce(), nullptr) << "tick " << t << " of the pause spawns";
        }
        iGameTime = R + 11;
        const int intro = iIntroduce;
        EXPECT_NE(spawnOnce(), nullptr) << "the round change spawns";
        EXPECT_EQ(iRound, 1);
        EXPECT_EQ(iGameTime, 0);
        EXPECT_EQ(iIntroduce, intro + 1);
    }
}
