// The game's globals as a fresh process has them, before any code of the game has run: this
// suite never calls resetGameGlobals() before it looks (every test runs in a process of its own).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameGlobals.h"

namespace {

// Checks every global against its value at process start; `when` names the moment.
void expectStartValues(const char* when) {
    // The trace text is attached to every failure until this function returns, which tells the two
    // callers apart in the output.
    SCOPED_TRACE(when);
    EXPECT_EQ(iStage, 0) << "iStage";
    EXPECT_EQ(iType, 0) << "iType";
    EXPECT_EQ(iGunID, 1) << "iGunID";
    EXPECT_EQ(arrGunID[0], 1) << "arrGunID[0]";
    EXPECT_EQ(arrGunID[1], 0) << "arrGunID[1]";
    EXPECT_EQ(arrGunID[2], 0) << "arrGunID[2]";
    EXPECT_EQ(arrGunID[3], 0) << "arrGunID[3]";
    for (int k = 0; k < 6; ++k) EXPECT_EQ(arrMagic[k], 0) << "arrMagic[" << k << "]";
    // Exact comparison of floats holds here because zero has an exact representation and no
    // arithmetic comes before it.
    EXPECT_EQ(HP_Player, 0.0f) << "HP_Player";
    EXPECT_EQ(maxHP_Player, 0.0f) << "maxHP_Player";
    EXPECT_EQ(iKill, 0) << "iKill";
    EXPECT_EQ(iRound, 0) << "iRound";
    EXPECT_EQ(iRoundTime, 50) << "iRoundTime";
    EXPECT_EQ(iGameTime, 0) << "iGameTime";
    EXPECT_EQ(iStar, 0) << "iStar";
    EXPECT_EQ(iRMoney, 0) << "iRMoney";
    EXPECT_EQ(iIntroduce, 0) << "iIntroduce";
    EXPECT_FALSE(bGameEnd) << "bGameEnd";
    EXPECT_FALSE(bTalk11) << "bTalk11";
    EXPECT_FALSE(bTalk12) << "bTalk12";
    EXPECT_FALSE(bTalk13) << "bTalk13";
    EXPECT_FALSE(bTalk14) << "bTalk14";
    EXPECT_FALSE(bTalk15) << "bTalk15";
    EXPECT_EQ(DialogID, 0) << "DialogID";
    EXPECT_FALSE(bMoreGame) << "bMoreGame";
    EXPECT_FALSE(bYinYue) << "bYinYue";
    EXPECT_EQ(iReward, 0) << "iReward";
    EXPECT_EQ(iCurTime, 70) << "iCurTime";
    // Only the first four slots of both arrays carry values, paired by index: slot 1 expects a
    // time of 150 with 600 gold.
    const int times[4] = {70, 150, 400, 620}, gold[4] = {100, 600, 1500, 2200};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rewardTime[i], times[i]) << "rewardTime[" << i << "]";
        EXPECT_EQ(rewardGold[i], gold[i]) << "rewardGold[" << i << "]";
    }
    // The rest of both arrays must be zero up to index 999, so each needs room for at least 1000
    // elements.
    for (int i = 4; i < 1000; ++i) {
        EXPECT_EQ(rewardTime[i], 0) << "rewardTime[" << i << "]";
        EXPECT_EQ(rewardGold[i], 0) << "rewardGold[" << i << "]";
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(zheID[i], 0) << "zheID[" << i << "]";
        EXPECT_EQ(zheNumb[i], 0) << "zheNumb[" << i << "]";
    }
    EXPECT_EQ(maxtagCol, 18) << "maxtagCol";
    EXPECT_EQ(mintagCol, 11) << "mintagCol";
}

}  // namespace

// Nothing is reset here first, so the result speaks for the process start only while no earlier
// code in the same process has written these globals.
TEST(StartStateTest, AFreshProcessHoldsTheStartValues) { expectStartValues("at process start"); }

// Each value written below differs from the start value of its global, so a reset that skipped one
// of them would fail the shared check. A global added to that check needs such a write here too.
TEST(StartStateTest, ResetPutsBackWhatTheProcessStartedWith) {
    // Everything a battle, the HUD and the shops change.
    iStage = 35;
    iType = 3;
    iGunID = 7;
    std::fill(std::begin(arrGunID), std::end(arrGunID), 9);
    std::fill(std::begin(arrMagic), std::end(arrMagic), 5);
    HP_Player = maxHP_Player = 100;
    // One number serves the whole chain because 17 is neither the 0 expected of most of these nor
    // the 50 expected of iRoundTime.
    iKill = iRound = iRoundTime = iGameTime = iStar = iRMoney = iIntroduce = 17;
    bGameEnd = bTalk11 = bTalk12 = bTalk13 = bTalk14 = bTalk15 = bMoreGame = bYinYue = true;
    DialogID = 1;
    iReward = 6;
    // The fill covers the entire array, so the reset has to restore the four set slots and also
    // clear the tail; 3 matches neither 70, 150, 400, 620 nor 0.
    std::fill(std::begin(rewardTime), std::end(rewardTime), 3);
    std::fill(std::begin(rewardGold), std::end(rewardGold), 4);
    iCurTime = 1170;
    std::fill(std::begin(zheID), std::end(zheID), 2);
    std::fill(std::begin(zheNumb), std::end(zheNumb), 3);
    resetGameGlobals();
    expectStartValues("after resetGameGlobals()");
}
