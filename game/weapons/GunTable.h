// Every gun of the game in one row: how the battle fires it, how its shot looks and flies, what
// it sounds like, what the gun shop asks for it and shows of it. Firing, the shots, the gun
// shop, the built-in player and the dropped-gun trial all read these rows; balancing or adding a
// gun is an edit here.
//
// A gun has two ids. The battle id (1..10) is the one the battle fires and the kind its shots
// carry; the shop id (1..10) is its place in the gun shop's list and the number the saves know
// it by (the value of "select_gun_N", the N of "gun_unlock_N").
#pragma once

#include "engine/base/Geometry.h"

// How one gun's shot looks, flies and ends.
struct ShotProfile {
    const char* frame = nullptr;        // picture, or null for an empty sprite
    const char* animPattern = nullptr;  // picture animation played forever, or null
    int animFrames = 0;
    float animDelay = 0;
    float s = 0, r = 0;  // muzzle offset and reach
    float damage = 0;
    float life = 0;
    bool circle = false;
    float radius = 0;      // circle radius, or box half-width (metres)
    float halfHeight = 0;  // box half-height (metres)
    bool sensor = false;
    float speed = 0;  // metres per second; 0 = does not fly
    const char* endEffect = nullptr;
    const char* flashPattern = nullptr;
    int flashFrames = 0;
    engine::Vec2 flashAt{};
    engine::Vec2 anchor{};
};

struct GunDef {
    int battleId = 0;
    int shopId = 0;
    // Firing: shots per magazine, reload, interval between shots (seconds), gold per magazine.
    int clipSize = 0;
    float reload = 0;
    float interval = 0;
    int clipCost = 0;
    ShotProfile shot;
    const char* sound = nullptr;  // played once per trigger pull
    // The soldier's arm with the gun, and the gun's icon on the battle's bar.
    const char* armFrame = nullptr;
    const char* iconFrame = nullptr;
    // The gun shop: the full price in gold and its three rating bars (0..1).
    int price = 0;
    float ratings[3] = {};
    // What the battle asks for the gun after the free trial of a dropped one (0: never dropped).
    int trialPrice = 0;
};

inline constexpr int kGunCount = 10;

// The gun of battle id `id`, or null outside 1..10.
const GunDef* gunByBattleId(int id);
// The gun of shop id `id`, or null outside 1..10.
const GunDef* gunByShopId(int id);
