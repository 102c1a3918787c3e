// The codes a unit (Person) carries: what it is (iKind), whether it is still in play (iState),
// whether it is the boss (iNpcType) and which shot it is (iGunKind). The numbers are the game's
// own and stay as they are; the names say what they mean.
#pragma once

// ---- iKind ----------------------------------------------------------------------------------
inline constexpr int kKindEnemy = 1;   // an enemy or the boss
inline constexpr int kKindShot = 100;  // a shot of a gun, a blast or a bomb

// ---- iState ---------------------------------------------------------------------------------
// Out of play: queued for removal at the end of the world step, then dying.
inline constexpr int kStateOutOfPlay = 10;

// ---- iNpcType -------------------------------------------------------------------------------
inline constexpr int kBossType = 100;  // the boss; every type above 99 is the boss
inline constexpr bool isBossType(int npcType) { return npcType > 99; }

// ---- iGunKind -------------------------------------------------------------------------------
// A gun's own shots carry its gun id 1..10; blasts and bombs have kinds of their own.
inline constexpr int kShotPistol = 1;
inline constexpr int kShotRifle = 2;
inline constexpr int kShotGatling = 3;
inline constexpr int kShotCannon = 4;
inline constexpr int kShotCrossbow = 5;
inline constexpr int kShotFlame = 6;
inline constexpr int kShotRocket = 7;
inline constexpr int kShotLaser = 8;
inline constexpr int kShotGreenBeam = 9;
inline constexpr int kShotBlueBolt = 10;
inline constexpr int kShotBoltBurst = 18;   // where a blue bolt ends
inline constexpr int kShotBlast = 80;       // a rocket's end, the screen bomb, a fireball
inline constexpr int kShotIce = 100;        // the ice skill: slows, does not hurt
inline constexpr int kShotEnemyBomb = 120;  // left by a dying type 12 enemy; hurts the player
