// The enemy roster: one row per enemy type, by the creator number the waves name it by. The
// battle builds each enemy from its row (enemies/GameWaves.cpp); tuning an enemy is an edit here.
#pragma once

struct EnemyType {
    int creator;
    int npcType;         // what the unit is once built (the contact rules and the dump know it by it)
    const char* prefix;  // its animations: PREFIX_moveD, PREFIX_moveR, PREFIX_attackD, PREFIX_attackR
    float width, height, anchorY;
    float hpFactor, attack, moveTime;  // hit points per difficulty step, blow, seconds per cell
    bool variant;                      // may come red or stronger (Person::randomData)
    float halfW, halfH;                // physics box half-extents in metres
};

// The row of creator `creator`, or null for a creator the roster does not hold.
const EnemyType* enemyTypeOf(int creator);
