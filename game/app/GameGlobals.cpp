/*
 * Defines the globals shared by the scenes, resets them and builds settings keys. The starting
 * values stand twice, in the definitions and in resetGameGlobals, so a change to one must be made
 * in the other as well.
 */
#include "app/GameGlobals.h"

#include <algorithm>
#include <cstdio>

int iStage = 0;
int iType = 0;
int iGunID = 1;
int arrGunID[4] = {1, 0, 0, 0};
int arrMagic[6] = {0, 0, 0, 0, 0, 0};
float HP_Player = 0;
float maxHP_Player = 0;
int iKill = 0;
int iRound = 0;
int iRoundTime = 50;
int iGameTime = 0;
int iStar = 0;
int iRMoney = 0;
int iIntroduce = 0;
bool bGameEnd = false;
bool bTalk11 = false, bTalk12 = false, bTalk13 = false, bTalk14 = false, bTalk15 = false;
int DialogID = 0;
bool bMoreGame = false;
bool bYinYue = false;
int iReward = 0;
// The entries after the listed four start as 0. This table and iReward must stay defined above
// iCurTime, whose starting value is read from them.
int rewardTime[1000] = {70, 150, 400, 620};
int rewardGold[1000] = {100, 600, 1500, 2200};
// Computed once at start from the first waiting time.
int iCurTime = rewardTime[iReward];
int zheID[3] = {0, 0, 0};
int zheNumb[3] = {0, 0, 0};
// The extern declarations in the header give these constants external linkage; a plain const here
// would be private to this file.
const int maxtagCol = 18;
const int mintagCol = 11;

void resetGameGlobals() {
    iStage = 0;
    iType = 0;
    iGunID = 1;
    arrGunID[0] = 1;
    arrGunID[1] = arrGunID[2] = arrGunID[3] = 0;
    std::fill(std::begin(arrMagic), std::end(arrMagic), 0);
    HP_Player = maxHP_Player = 0;
    iKill = iRound = 0;
    iRoundTime = 50;
    iGameTime = iStar = iRMoney = iIntroduce = 0;
    bGameEnd = false;
    bTalk11 = bTalk12 = bTalk13 = bTalk14 = bTalk15 = false;
    DialogID = 0;
    bMoreGame = bYinYue = false;
    iReward = 0;
    // All 1000 entries are cleared before the first four are restored, so values stored further on
    // do not survive a reset.
    std::fill(std::begin(rewardTime), std::end(rewardTime), 0);
    std::fill(std::begin(rewardGold), std::end(rewardGold), 0);
    const int times[4] = {70, 150, 400, 620}, gold[4] = {100, 600, 1500, 2200};
    std::copy(times, times + 4, rewardTime);
    std::copy(gold, gold + 4, rewardGold);
    // Needs iReward and the table restored first; the result is 70.
    iCurTime = rewardTime[iReward];
    std::fill(std::begin(zheID), std::end(zheID), 0);
    std::fill(std::begin(zheNumb), std::end(zheNumb), 0);
}

std::string formatKey(const char* format, int a) {
    // snprintf cuts a longer key at 63 characters instead of overrunning the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}

std::string formatKey(const char* format, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}
