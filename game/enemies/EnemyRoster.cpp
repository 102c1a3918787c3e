/*
 * Holds the enemies' stats in one constant table and finds a row by its creator number. The rows
 * are constant and live for the whole run, so a pointer handed out stays valid, and changes to one
 * unit's hit points or pace belong on the unit. Creator and npcType are separate numbers: creator
 * 8 has npcType 13 and creator 13 has npcType 8. hpFactor is multiplied by iType in
 * Game::createEnemy, so creator 5 with iType 2 starts at 250 * 2 = 500 hit points.
 */
#include "enemies/EnemyRoster.h"

namespace {

// clang-format off
const EnemyType kRoster[] = {
    {.creator = 1, .npcType = 1, .prefix = "npc1", .width = 80, .height = 80, .anchorY = 0.1f,
     .hpFactor = 100, .attack = 2, .moveTime = 1.0f, .variant = true, .halfW = 0.46875f, .halfH = 0.9375f},
    {.creator = 2, .npcType = 2, .prefix = "npc2", .width = 60, .height = 70, .anchorY = 0.0f,
     .hpFactor = 100, .attack = 3, .moveTime = 1.0f, .variant = true, .halfW = 0.46875f, .halfH = 0.9375f},
    {.creator = 3, .npcType = 3, .prefix = "npc3", .width = 145, .height = 95, .anchorY = 0.2f,
     .hpFactor = 150, .attack = 3, .moveTime = 0.8f, .variant = true, .halfW = 0.46875f, .halfH = 0.9375f},
    {.creator = 4, .npcType = 4, .prefix = "npc4", .width = 98, .height = 75, .anchorY = 0.1f,
     .hpFactor = 150, .attack = 5, .moveTime = 0.8f, .variant = true, .halfW = 0.46875f, .halfH = 0.9375f},
    {.creator = 5, .npcType = 5, .prefix = "npc5", .width = 115, .height = 110, .anchorY = 0.1f,
     .hpFactor = 250, .attack = 4, .moveTime = 0.6f, .variant = true, .halfW = 0.625f, .halfH = 1.09375f},
    {.creator = 6, .npcType = 6, .prefix = "npc6", .width = 90, .height = 100, .anchorY = 0.1f,
     .hpFactor = 250, .attack = 6, .moveTime = 0.6f, .variant = true, .halfW = 0.546875f, .halfH = 1.09375f},
    {.creator = 7, .npcType = 7, .prefix = "npc7", .width = 110, .height = 105, .anchorY = 0.1f,
     .hpFactor = 300, .attack = 6, .moveTime = 0.6f, .variant = true, .halfW = 0.625f, .halfH = 1.09375f},
    {.creator = 8, .npcType = 13, .prefix = "npc8", .width = 100, .height = 100, .anchorY = 0.1f,
     .hpFactor = 2000, .attack = 15, .moveTime = 1.0f, .variant = false, .halfW = 0.625f, .halfH = 1.171875f},
    {.creator = 11, .npcType = 11, .prefix = "npc11", .width = 120, .height = 100, .anchorY = 0.0f,
     .hpFactor = 2000, .attack = 10, .moveTime = 1.0f, .variant = false, .halfW = 0.625f, .halfH = 1.015625f},
    {.creator = 12, .npcType = 12, .prefix = "npc12", .width = 180, .height = 150, .anchorY = 0.0f,
     .hpFactor = 2000, .attack = 10, .moveTime = 1.0f, .variant = false, .halfW = 1.25f, .halfH = 1.71875f},
    // No "npc13" art was ever drawn: creator 13 walks and strikes with the npc14 set.
    {.creator = 13, .npcType = 8, .prefix = "npc14", .width = 230, .height = 150, .anchorY = 0.1f,
     .hpFactor = 2000, .attack = 10, .moveTime = 1.0f, .variant = false, .halfW = 1.09375f, .halfH = 1.71875f},
    {.creator = 14, .npcType = 14, .prefix = "npc14", .width = 160, .height = 130, .anchorY = 0.1f,
     .hpFactor = 2000, .attack = 20, .moveTime = 1.0f, .variant = false, .halfW = 0.9375f, .halfH = 1.40625f},
    {.creator = 15, .npcType = 15, .prefix = "npc15", .width = 100, .height = 100, .anchorY = 0.1f,
     .hpFactor = 1500, .attack = 30, .moveTime = 0.5f, .variant = false, .halfW = 0.625f, .halfH = 0.625f},
};
// clang-format on

}  // namespace

// Compares the creator field instead of indexing, because the numbers have a gap: 9 and 10 have no
// row, so creator 11 sits at index 8. If a creator were listed twice, its first row would win.
const EnemyType* enemyTypeOf(int creator) {
    for (const EnemyType& row : kRoster)
        if (row.creator == creator) return &row;
    // The wave table's markers 0 (no final enemy) and -1 (the boss) have no row either and end
    // here. createEnemy passes the null on as a null unit.
    return nullptr;
}
