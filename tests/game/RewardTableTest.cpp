// The HUD's timed-reward tables: each entry past the four stored ones is the sum of the three
// before it, held at the int maximum once the sum no longer fits. Values worked out by hand
// from the stored 70, 150, 400, 620 seconds and 100, 600, 1500, 2200 gold.
#include <climits>

#include "BattleFixture.h"

namespace {

struct Entry {
    int index;
    int seconds;  // rewardTime
};

struct GoldEntry {
    int index;
    int gold;  // rewardGold
};

}  // namespace

class RewardTableTest : public BattleFixture {};

TEST_F(RewardTableTest, EveryBattleHudFillsBothTablesWithoutWrappingPastTheIntMaximum) {
    ASSERT_TRUE(build(0, 1));
    const Entry times[] = {{0, 70},         {3, 620},         {4, 1170},     {5, 2190},     {6, 3980},     {7, 7340},
                           {26, 783631120}, {27, 1441322340}, {28, INT_MAX}, {29, INT_MAX}, {999, INT_MAX}};
    for (const Entry& e : times) EXPECT_EQ(rewardTime[e.index], e.seconds) << "rewardTime[" << e.index << "]";
    const GoldEntry gold[] = {{0, 100},      {3, 2200},     {4, 4300},       {5, 8000},
                              {6, 14500},    {7, 26800},    {24, 845286900}, {25, 1554725000},
                              {26, INT_MAX}, {27, INT_MAX}, {999, INT_MAX}};
    for (const GoldEntry& e : gold) EXPECT_EQ(rewardGold[e.index], e.gold) << "rewardGold[" << e.index << "]";
}
