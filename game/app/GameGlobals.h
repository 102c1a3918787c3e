// The game's run-time state and the names of its saved settings, in one place.
//
// Every scene reads and writes these plain globals directly; everything that must outlive the
// process goes into the engine's settings store under the keys below (a key never written
// reads 0, false or 0.0, and the game relies on that). Keys with a number are built with the
// format strings, e.g. formatKey(kKeyLevelStar, scene, level).
#pragma once

#include <string>

// ---- globals ------------------------------------------------------------------------------

extern int iStage;       // current level 0..35: scene * 6 + level in the scene
extern int iType;        // difficulty of this battle: 1 easy, 2 hard, 3 nightmare, 0 never chosen
extern int iGunID;       // gun id (1..10) in the player's hands
extern int arrGunID[4];  // carried slots; slot 0 is always gun 1, 0 = empty
extern int arrMagic[6];  // item k's current value (k = 1..6 at index k - 1), truncated
extern float HP_Player;  // player's health, never below 0
extern float maxHP_Player;
extern int iKill;                                         // enemies killed in this battle
extern int iRound;                                        // wave counter of this battle
extern int iRoundTime;                                    // spawn ticks per wave
extern int iGameTime;                                     // spawn ticks so far, capped at 10000
extern int iStar;                                         // stars (1..3) of the battle just won
extern int iRMoney;                                       // gold reward of the battle just won
extern int iIntroduce;                                    // number of the next enemy introduction card
extern bool bGameEnd;                                     // the battle takes no input and spawns nothing
extern bool bTalk11, bTalk12, bTalk13, bTalk14, bTalk15;  // each story bubble once per process
extern int DialogID;                                      // which two-button dialog was opened last (1: leave the game)
extern bool bMoreGame;                                    // copy of "MoreGameIsOpenBool"
extern bool bYinYue;                                      // copy of "MusicIsOpenBool" (music on)
extern int iReward;                                       // index of the next timed gold reward
extern int rewardTime[1000];                              // seconds before timed reward i
extern int rewardGold[1000];                              // gold of timed reward i
extern int iCurTime;                                      // seconds left until the next timed reward
extern int zheID[3];                                      // the gun shop's copy of "zheID_1..3"
extern int zheNumb[3];                                    // the gun shop's copy of "zheNumb_1..3"
extern const int maxtagCol;                               // right end column of the post (18)
extern const int mintagCol;                               // left end column of the post (11)

// Puts every global back to the value it had when the process started (tests run many
// "processes" in one); the start values are written once, where the globals are defined.
void resetGameGlobals();

// ---- settings keys ------------------------------------------------------------------------

inline constexpr const char* kKeyIsFirstLogin = "IsFirstLogin";
inline constexpr const char* kKeyMyGold = "MyGold";
inline constexpr const char* kKeyTeach = "Teach";
inline constexpr const char* kKeyGameTeach = "GameTeach";
inline constexpr const char* kKeyStage = "iStage";
inline constexpr const char* kKeySelectLevel = "SelectLevel";
inline constexpr const char* kKeySelectScene = "SelectScene";
inline constexpr const char* kKeyGameType = "GameType";
inline constexpr const char* kKeyGunUnlock = "gun_unlock_%d";     // shop id 1..10
inline constexpr const char* kKeySelectGun = "select_gun_%d";     // carried slot 0..2
inline constexpr const char* kKeyItemLevel = "item_level_%d";     // item 1..6
inline constexpr const char* kKeyItemValue = "item_level_%d_%d";  // (item, 1 current | 2 next | 3 price)
inline constexpr const char* kKeyItemUnlock = "item_unlock_%d";
inline constexpr const char* kKeyItemCount = "item_count_%d";
inline constexpr const char* kKeySceneUnlock = "scene_unlock_%d";     // scene 0..5
inline constexpr const char* kKeyLevelUnlock = "level_unlock_%d_%d";  // (scene, level)
inline constexpr const char* kKeyLevelStar = "level_star_%d_%d";      // (scene, level)
inline constexpr const char* kKeyMusicOpen = "MusicIsOpenBool";
inline constexpr const char* kKeyMoreGameOpen = "MoreGameIsOpenBool";
inline constexpr const char* kKeyDiscountDay = "times_0";
inline constexpr const char* kKeyZheID = "zheID_%d";      // 1..3
inline constexpr const char* kKeyZheNumb = "zheNumb_%d";  // 1..3
inline constexpr const char* kKeyTryId = "try_id";
inline constexpr const char* kKeyTryPrice = "try_price";
inline constexpr const char* kKeyTryCurPrice = "try_curprice";

// A key made from a format string and its numbers ("level_star_%d_%d", 2, 4 -> "level_star_2_4").
std::string formatKey(const char* format, int a);
std::string formatKey(const char* format, int a, int b);
