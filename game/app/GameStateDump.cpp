/*
 * Turns the live game state into a tree of engine values for the state dump.
 * installGameStateDump() hands addGameState() to the engine as the provider; each call then
 * collects the globals, the visible label texts and, when a battle layer is on the running scene,
 * that battle's units. The code only reads: it changes no global and no node, and works from
 * whatever scene the director is running at that moment.
 */
#include "app/GameStateDump.h"

#include "app/GameGlobals.h"
#include "battle/Game.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StateDump.h"
#include "engine/text/Label.h"

using engine::Value;
using engine::ValueArray;
using engine::ValueMap;

namespace {
// The array's length N comes from its type, and `count` can only shorten the result: 8 on
// rewardTime[1000] gives the first eight entries, while 8 on an array of three would still give
// three.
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

// Looks only at the scene's direct children, which is where Game::scene() adds the battle layer; a
// Game nested deeper would not be found. The pointer is borrowed from the scene, so it must not be
// kept past it.
Game* runningBattle() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<Game*>(child)) return game;
    return nullptr;
}

// Units come from the layer's children, but health, gun and carried slots come from the globals,
// so the result describes `game` only while it is the battle those globals belong to.
Value battleValue(const Game& game) {
    ValueArray enemies, shots;
    for (engine::Node* child : game.getChildren()) {
        auto* p = dynamic_cast<Person*>(child);
        if (!p || p->iState == kStateOutOfPlay) continue;  // out of play: dying or being removed
        if (p->iKind == kKindEnemy) {
            const engine::Color3B c = p->getColor();
            ValueMap e;
            e["type"] = p->iNpcType;
            e["hp"] = p->fHP;
            e["maxHp"] = p->fMaxHP;
            e["x"] = p->getPositionX();
            e["y"] = p->getPositionY();
            e["state"] = p->iState;
            e["stunned"] = p->bStunned;
            e["color"] = Value(ValueArray{Value(c.r), Value(c.g), Value(c.b)});
            enemies.emplace_back(std::move(e));
        } else if (p->iKind == kKindShot) {
            ValueMap shot;
            shot["kind"] = p->iGunKind;
            shot["x"] = p->getPositionX();
            shot["y"] = p->getPositionY();
            shots.emplace_back(std::move(shot));
        }
    }
    ValueMap b;
    b["enemies"] = Value(std::move(enemies));
    b["shots"] = Value(std::move(shots));
    b["playerHP"] = HP_Player;
    b["shield"] = game.fShieldTime;
    b["gun"] = iGunID;
    // Empty slots are dropped, so the position here is not the slot number: {1, 4, 0, 0} and {1,
    // 0, 4, 0} both give [1, 4]. The "arrGunID" entry of the globals keeps the slots.
    ValueArray carried;
    for (int id : arrGunID)
        if (id > 0) carried.emplace_back(id);
    b["carried"] = Value(std::move(carried));
    return Value(std::move(b));
}

// Every label's text on the running screen, in drawing order of the tree: what the player reads.
void collectTexts(const engine::Node& node, ValueArray& out) {
    // Returning before the children hides the whole subtree: a visible label under an invisible
    // panel is left out, as it is on the screen.
    if (!node.isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out.emplace_back(label->getString());
    for (const engine::Node* child : node.getChildren()) collectTexts(*child, out);
}

void addGameState(ValueMap& dump) {
    dump["globals"] = gameGlobalsValue();
    ValueArray texts;
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) collectTexts(*scene, texts);
    dump["texts"] = Value(std::move(texts));
    // Outside a battle the key is absent rather than empty, whereas "texts" is written even
    // without a running scene, as an empty array.
    if (Game* game = runningBattle()) dump["battle"] = battleValue(*game);
}

void installGameStateDump() { engine::StateDump::setProvider(addGameState); }
