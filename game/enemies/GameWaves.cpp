// The battle layer's enemies: the waves each level spawns, the five
// spawners that send them down the stage's paths, and building one enemy with its health bar,
// shadow and body.
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/Game.h"
#include "battle/StageNumber.h"
#include "battle/StagePaths.h"
#include "battle/Units.h"
#include "enemies/EnemyRoster.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/base/Clock.h"
#include "engine/render/Sprite.h"
#include "engine/scene/NotificationCenter.h"
#include "hud/InfoBar.h"
#include "physics/BattleWorld.h"
#include "physics/UnitBody.h"

using namespace engine;

namespace {

// Animation names live for the whole process, like the registry entries they name.
struct EnemyNames {
    // Owns the text that each Person's szMove and szAttack pointers refer to, so an entry must not
    // be changed or erased while units exist.
    std::string moveD, moveR, attackD, attackR;
};
// Builds the four names on the first request for a prefix and returns the same entry afterwards.
// Map entries do not move when others are added, so c_str() pointers taken from them stay valid.
const EnemyNames& namesOf(const char* prefix) {
    static std::map<std::string, EnemyNames> names;
    auto it = names.find(prefix);
    if (it == names.end()) {
        std::string p = prefix;
        it = names.emplace(p, EnemyNames{p + "_moveD", p + "_moveR", p + "_attackD", p + "_attackR"}).first;
    }
    return it->second;
}

// The creators a level spawns from (several: a reseeded draw picks one) and its final enemy.
struct LevelWave {
    // Must not be empty: createLevelEnemy takes the front entry without a test. A creator listed
    // here needs a row in the roster, otherwise its spawn yields no unit.
    std::vector<int> creators;
    int finalCreator;  // 0 none, -1 the boss
    // Multiplies the final enemy's hit points. It is not used for the boss, whose entry holds 0.
    float finalFactor;
};
// Clamps the level to the table: -3 reads entry 0 and 40 reads entry 35.
const LevelWave& waveOf(int level) {
    // clang-format off
    static const LevelWave waves[36] = {
        {{1}, 0, 0},           {{1}, 0, 0},           {{1, 4}, 12, 4},       {{1, 4}, 0, 0},
        {{4}, 0, 0},           {{4}, 15, 10},         {{3}, 0, 0},           {{3}, 0, 0},
        {{3, 7}, 0, 0},        {{3, 7}, 0, 0},        {{7}, 0, 0},           {{7}, 12, 10},
        {{7}, 0, 0},           {{7, 12}, 0, 0},       {{5, 15}, 0, 0},       {{5, 12}, 0, 0},
        {{5, 15}, 0, 0},       {{5}, 8, 10},          {{5, 15}, 0, 0},       {{5, 12}, 0, 0},
        {{2, 15}, 0, 0},       {{2, 15}, 0, 0},       {{2, 15, 8}, 0, 0},    {{2}, 14, 10},
        {{2, 5, 8}, 0, 0},     {{5, 14, 12}, 0, 0},   {{2, 15, 8}, 0, 0},    {{7, 14}, 0, 0},
        {{7, 5, 15}, 0, 0},    {{2, 8}, 11, 10},      {{6, 8, 7, 15}, 0, 0}, {{6, 5, 11, 14}, 0, 0},
        {{6, 2, 8, 12}, 0, 0}, {{6, 14, 7, 12}, 0, 0}, {{6, 11, 15, 8}, 0, 0}, {{6, 8, 11}, -1, 0},
    };
    // clang-format on
    return waves[level < 0 ? 0 : level > 35 ? 35 : level];
}

}  // namespace

// ---- enemies and waves ------------------------------------------------------------------------

void Game::tickNpc1(float dt) { tickSpawner(1, dt); }
void Game::tickNpc2(float dt) { tickSpawner(2, dt); }
void Game::tickNpc3(float dt) { tickSpawner(3, dt); }
void Game::tickNpc4(float dt) { tickSpawner(4, dt); }
// On other levels this returns before tickSpawner, so the fifth spawner neither advances iGameTime
// nor spawns there.
void Game::tickNpc5(float dt) {
    if (bGameEnd || stageLevel(iStage) != 5) return;
    tickSpawner(5, dt);
}

// One turn of spawner k: count the tick, spawn on path k - 1, then go back on the timer with a new
// random interval. The spawners share iGameTime, so it counts their ticks together and not
// seconds; adding a spawner makes the rounds pass faster.
void Game::tickSpawner(int k, float) {
    if (bGameEnd) return;
    iGameTime += 1;
    // Holds the counter at 10000, so a long battle cannot overflow it.
    if (iGameTime > 9999) iGameTime = 10000;
    char key[16];
    std::snprintf(key, sizeof key, "tickNpc%d", k);
    // Drops the running timer so that the same key can be scheduled again below with a fresh
    // interval.
    unschedule(key);
    // A stage with fewer paths than spawners still counts this tick; it just sends no unit.
    if (static_cast<size_t>(k - 1) < arrSpawnPaths.size()) CreateStageNpc(*arrSpawnPaths[k - 1]);
    const long n = lrand48() % 40;
    // n runs from 0 to 39, so the wait lies between 1.0 and 2.95 seconds; n = 10 gives 1.5.
    const float interval = static_cast<float>(n + 20) / 20.0f;
    switch (k) {
        case 1:
            schedule([this](float dt) { tickNpc1(dt); }, key, interval);
            break;
        case 2:
            schedule([this](float dt) { tickNpc2(dt); }, key, interval);
            break;
        case 3:
            schedule([this](float dt) { tickNpc3(dt); }, key, interval);
            break;
        case 4:
            schedule([this](float dt) { tickNpc4(dt); }, key, interval);
            break;
        default:
            schedule([this](float dt) { tickNpc5(dt); }, key, interval);
            break;
    }
}

// Draws only when the level has a choice; a single creator is used as it is.
Person* Game::createLevelEnemy() {
    const LevelWave& wave = waveOf(iStage);
    int creator = wave.creators.front();
    if (wave.creators.size() > 1) {
        srand48(static_cast<long>(Clock::now()));
        creator = wave.creators[static_cast<size_t>(lrand48() % static_cast<long>(wave.creators.size()))];
    }
    return createEnemy(creator);
}

// Decides what one spawner tick brings. Up to iRoundTime it is an ordinary enemy; the next ten
// ticks bring nothing; after them either a new round starts or, in the last round, the final enemy
// comes once. With iRoundTime 60, ticks 61 to 70 are the lull and tick 71 acts.
void Game::CreateStageNpc(std::vector<std::string>& path) {
    const int R = iRoundTime;
    bool isFinal = false;
    if (iGameTime > R) {
        if (iGameTime <= R + 10) return;
        if (iRound <= 1) {
            // Restarts the count for the new round, and the same tick goes on to spawn that
            // round's first ordinary enemy.
            iGameTime = 0;
            iRound += 1;
            iIntroduce += 1;
            notifications().postNotification(kNoteShowIntroduce);
        } else {
            // Each stage let through here needs a finalCreator in its wave entry, because the code
            // below uses the built unit directly.
            const bool hasFinal = stageLevel(iStage) == 5 || iStage == 2;
            if (bFinalSpawned || !hasFinal) return;
            // Set before building, so that the other spawners' later ticks return above instead of
            // sending a second final enemy.
            bFinalSpawned = true;
            isFinal = true;
        }
    }

    notifications().postNotification(kNoteProgress);
    Person* unit = nullptr;
    const LevelWave& wave = waveOf(iStage);
    if (isFinal && wave.finalCreator < 0) {
        unit = createSpriteWithNpcBoss();
    } else if (isFinal) {
        unit = createEnemy(wave.finalCreator);
        unit->fMaxHP *= wave.finalFactor;
        unit->fHP *= wave.finalFactor;
        if (iStage == 2) unit->fAttack = 15;
    } else {
        unit = createLevelEnemy();
    }
    if (!unit) return;

    // The bonus is added after the final factor and is not multiplied by it. Creator 1 with iType
    // 2 in round 1 has 200 + 200 = 400, and past stage 2 the doubling makes it 800. Both values
    // end equal, so the unit starts at full health.
    unit->fHP += static_cast<float>(iType * iRound * 100);
    unit->fMaxHP = unit->fHP;
    if (iStage > 2) {
        unit->fHP *= 2;
        unit->fMaxHP *= 2;
    }

    placeOnPath(unit, path);
}

// Copies the spawn path into the unit, extends it to a randomly drawn target cell and starts the
// walk. The unit uses up its own copy, so the stage's path stays whole for the next spawn. Cells
// are stored as row in x and column in y.
void Game::placeOnPath(Person* unit, const std::vector<std::string>& path) {
    for (const std::string& cell : path) {
        const Vec2 p = pointFromString(cell);
        unit->arrPath.push_back(cellString(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    // Without a path or a target the unit gets no position and does not start walking.
    if (unit->arrPath.empty() || arrTargets.empty()) return;
    const Vec2 target =
        pointFromString(arrTargets[static_cast<size_t>(lrand48() % static_cast<long>(arrTargets.size()))]);
    const Vec2 last = pointFromString(unit->arrPath.back());
    const int lr = static_cast<int>(last.x), lc = static_cast<int>(last.y);
    const int tr = static_cast<int>(target.x), tc = static_cast<int>(target.y);
    if (lr != tr || lc != tc) {
        // Extends cell by cell, first along the last row to the target's column, then down that
        // column. From (5,3) to target (2,6) it adds (5,4), (5,5), (5,6), (4,6), (3,6), (2,6).
        // FollowPath moves one cell per waypoint, so no cell may be skipped.
        if (lc > tc)
            for (int c = lc - 1; c >= tc; --c) unit->arrPath.push_back(cellString(lr, c));
        if (lc < tc)
            for (int c = lc + 1; c <= tc; ++c) unit->arrPath.push_back(cellString(lr, c));
        if (lr > tr)
            for (int r = lr - 1; r >= tr; --r) unit->arrPath.push_back(cellString(r, tc));
    }
    // The unit stands on the first cell at once, centred in its column and on the row's lower
    // edge. That cell is then erased, and the walk begins with the second.
    const Vec2 first = pointFromString(unit->arrPath.front());
    unit->iRow = static_cast<int>(first.x);
    unit->iCol = static_cast<int>(first.y);
    unit->setPosition(static_cast<float>(unit->iCol * kCellSize + kCellSize / 2),
                      static_cast<float>(unit->iRow * kCellSize));
    unit->arrPath.erase(unit->arrPath.begin());
    unit->FollowPath();
}

// Called by Person::adminDisappear while the dead enemy is still on the layer, so its position can
// still be read.
void Game::NpcDead(Person* enemy) {
    iCombo += 1;
    if (pInfoBar) pInfoBar->ShowHit(iCombo);
    getGunFromNpc(enemy);
}

// Builds a unit from its roster row and adds it to the layer, but does not place it; placeOnPath
// does that. Person::create hands over an autoreleased object, and addChild is what keeps it.
// Returns null for a creator without a row.
Person* Game::createEnemy(int creator) {
    const EnemyType* t = enemyTypeOf(creator);
    if (!t) return nullptr;

    Person* p = Person::create();
    p->pGame = this;
    p->setAnchorPoint({0.5f, t->anchorY});
    p->fWidth = t->width;
    p->fHeight = t->height;
    p->iKind = kKindEnemy;
    p->iNpcType = t->npcType;
    p->fHP = p->fMaxHP = t->hpFactor * static_cast<float>(iType);
    p->fAttack = t->attack;
    p->fMoveTime = t->moveTime;
    const EnemyNames& names = namesOf(t->prefix);
    p->szMoveD = names.moveD.c_str();
    p->szMoveR = names.moveR.c_str();
    p->szAttackD = names.attackD.c_str();
    p->szAttackR = names.attackR.c_str();
    p->szDead = "npc1_dead";
    // Must follow the fMoveTime assignment, since a variant halves or doubles that value.
    if (t->variant) p->randomData();
    // An empty sprite still needs its box: the bar and the shadow are placed in it.
    p->setContentSize({t->width, t->height});
    addChild(p, 0);

    attachHealthBar(p);

    // From the units' sheet when it holds the picture: the crowd then draws in one run.
    Sprite* shadow = Sprite::createFromSheetOrFile("yingzi.png");
    shadow->setAnchorPoint({0.5f, 0.5f});
    // Puts the shadow at the unit's own anchor point: for creator 1 that is x = 80 * 0.5 = 40 and
    // y = 80 * 0.1 = 8.
    shadow->setPosition(t->width * 0.5f, t->height * t->anchorY);
    p->addChild(shadow);

    attachEnemyBody(p, t->halfW, t->halfH);
    return p;
}

// Needs fWidth and fHeight set. The 36-wide bar is centred above the unit: a width of 80 gives x =
// (80 - 36) / 2 = 22. Its left anchor stays fixed, so lost hit points shorten it from the right.
void Game::attachHealthBar(Person* p) {
    Sprite* bar = Sprite::createFromSheetOrFile("npc1_hp.png", {0, 0, 36, 7});
    bar->setAnchorPoint({0, 0});
    bar->setPosition((p->fWidth - 36) * 0.5f, p->fHeight);
    bar->setOpacity(127);
    // Hidden until the first wound or healing shows it.
    bar->setVisible(false);
    p->addChild(bar);
    p->pHpBar = bar;
}

void Game::attachEnemyBody(Person* p, float halfW, float halfH) {
    b2PolygonShape box;
    // SetAsBox takes half-extents: 0.46875 by 0.9375 makes a box 0.9375 m wide and 1.875 m high.
    box.SetAsBox(halfW, halfH);
    // Placed by the world step from the sprite; until then at the origin.
    attachUnitBody(pWorld->world(), p, {0, 0}, 0, box, kEnemyFixture, false);
}

// The numbers in these names are creators, not npcType values: createSpriteWithNpc13 builds a unit
// with npcType 8.
Person* Game::createSpriteWithNpc1() { return createEnemy(1); }
Person* Game::createSpriteWithNpc2() { return createEnemy(2); }
Person* Game::createSpriteWithNpc3() { return createEnemy(3); }
Person* Game::createSpriteWithNpc4() { return createEnemy(4); }
Person* Game::createSpriteWithNpc5() { return createEnemy(5); }
Person* Game::createSpriteWithNpc6() { return createEnemy(6); }
Person* Game::createSpriteWithNpc7() { return createEnemy(7); }
Person* Game::createSpriteWithNpc8() { return createEnemy(8); }
Person* Game::createSpriteWithNpc11() { return createEnemy(11); }
Person* Game::createSpriteWithNpc12() { return createEnemy(12); }
Person* Game::createSpriteWithNpc13() { return createEnemy(13); }
Person* Game::createSpriteWithNpc14() { return createEnemy(14); }
Person* Game::createSpriteWithNpc15() { return createEnemy(15); }
