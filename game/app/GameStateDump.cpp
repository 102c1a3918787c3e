#include "app/GameStateDump.h"

#include "app/GameGlobals.h"
#include "engine/base/Value.h"
#include "engine/platform/headless/HeadlessRunner.h"

using engine::Value;
using engine::ValueArray;
using engine::ValueMap;

namespace {
template <typename T, size_t N>
Value arrayValue(const T (&a)[N], size_t count = N) {
    ValueArray out;
    for (size_t i = 0; i < count && i < N; ++i) out.emplace_back(a[i]);
    return Value(std::move(out));
}
}  // namespace

Value gameGlobalsValue() {
    ValueMap g;
    g["iStage"] = iStage;
    g["iType"] = iType;
    g["iGunID"] = iGunID;
    g["arrGunID"] = arrayValue(arrGunID);
    g["arrMagic"] = arrayValue(arrMagic);
    g["HP_Player"] = HP_Player;
    g["maxHP_Player"] = maxHP_Player;
    g["iKill"] = iKill;
    g["iRound"] = iRound;
    g["iRoundTime"] = iRoundTime;
    g["iGameTime"] = iGameTime;
    g["iStar"] = iStar;
    g["iRMoney"] = iRMoney;
    g["iIntroduce"] = iIntroduce;
    g["bGameEnd"] = bGameEnd;
    g["bTalk11"] = bTalk11;
    g["bTalk12"] = bTalk12;
    g["bTalk13"] = bTalk13;
    g["bTalk14"] = bTalk14;
    g["bTalk15"] = bTalk15;
    g["DialogID"] = DialogID;
    g["bMoreGame"] = bMoreGame;
    g["bYinYue"] = bYinYue;
    g["iReward"] = iReward;
    g["iCurTime"] = iCurTime;
    // The reward tables are long; the stored head and the next entries tell their state.
    g["rewardTime"] = arrayValue(rewardTime, 8);
    g["rewardGold"] = arrayValue(rewardGold, 8);
    g["zheID"] = arrayValue(zheID);
    g["zheNumb"] = arrayValue(zheNumb);
    g["maxtagCol"] = maxtagCol;
    g["mintagCol"] = mintagCol;
    return Value(std::move(g));
}

void installGameStateDump() {
    engine::HeadlessRunner::setStateProvider([](ValueMap& dump) { dump["globals"] = gameGlobalsValue(); });
}
