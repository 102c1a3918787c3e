#include "app/GameGlobals.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <type_traits>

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
int rewardTime[1000] = {70, 150, 400, 620};
int rewardGold[1000] = {100, 600, 1500, 2200};
// Computed once at start from the first waiting time.
int iCurTime = rewardTime[iReward];
int zheID[3] = {0, 0, 0};
int zheNumb[3] = {0, 0, 0};
const int maxtagCol = 18;
const int mintagCol = 11;

// Every global that a battle or a menu changes, once. The start values above are the only
// copy of the starting state: a snapshot of these globals is taken right after they are
// initialised (below, in this file, so after them), and resetGameGlobals() puts it back.
// clang-format off
#define HOLDLINE_MUTABLE_GLOBALS(X) \
    X(iStage) X(iType) X(iGunID) X(arrGunID) X(arrMagic) \
    X(HP_Player) X(maxHP_Player) X(iKill) X(iRound) X(iRoundTime) X(iGameTime) \
    X(iStar) X(iRMoney) X(iIntroduce) X(bGameEnd) \
    X(bTalk11) X(bTalk12) X(bTalk13) X(bTalk14) X(bTalk15) \
    X(DialogID) X(bMoreGame) X(bYinYue) \
    X(iReward) X(rewardTime) X(rewardGold) X(iCurTime) X(zheID) X(zheNumb)
// clang-format on

namespace {

template <class T>
void copyValue(T& to, const T& from) {
    to = from;
}
template <class T, size_t N>
void copyValue(T (&to)[N], const T (&from)[N]) {
    std::copy(from, from + N, to);
}

struct StartValues {
#define HOLDLINE_FIELD(name) std::remove_reference_t<decltype(::name)> name;
    HOLDLINE_MUTABLE_GLOBALS(HOLDLINE_FIELD)
#undef HOLDLINE_FIELD
    StartValues() {
#define HOLDLINE_TAKE(name) copyValue(name, ::name);
        HOLDLINE_MUTABLE_GLOBALS(HOLDLINE_TAKE)
#undef HOLDLINE_TAKE
    }
};
const StartValues kStartValues;

}  // namespace

void resetGameGlobals() {
#define HOLDLINE_PUT(name) copyValue(::name, kStartValues.name);
    HOLDLINE_MUTABLE_GLOBALS(HOLDLINE_PUT)
#undef HOLDLINE_PUT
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
