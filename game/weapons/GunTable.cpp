/*
 * Holds the fixed table of guns and the two ways into it. The table is private to this file, so
 * other code reaches a row through a lookup by battle id, which indexes directly, or by shop id,
 * which searches. Both hand out a pointer to the same constant row, so a gun found either way has
 * the same numbers and pictures. Direct indexing needs the rows to stay in battle id order without
 * gaps, and the search needs each shop id to occur once. Fields a row leaves out keep the defaults
 * of the struct, such as a trial price of 0.
 */
#include "weapons/GunTable.h"

namespace {

// By battle id. Each row: ids; magazine, reload, interval, gold per magazine; the shot; the
// sound; the pictures; the shop's price and ratings; the price after a trial.
// clang-format off
const GunDef kGuns[kGunCount] = {
    {.battleId = 1, .shopId = 1,  // pistol
     .clipSize = 4, .reload = 0.125f, .interval = 1.0f / 12, .clipCost = 0,
     .shot = {.frame = "zidan.png", .s = 8, .r = 100, .damage = 100, .life = 1.0f, .circle = true, .radius = 0.25f,
              .speed = 80, .endEffect = "effect_boom1", .flashPattern = "qiangxiaoguo%d.png", .flashFrames = 2,
              .flashAt = {90, 12}, .anchor = {0.7f, 0.5f}},
     .sound = "music/mu_gun1.mp3", .armFrame = "gun.png", .iconFrame = "logo_gun.png",
     .price = 0, .ratings = {0.1f, 0.0f, 0.5f}},
    {.battleId = 2, .shopId = 3,  // rifle
     .clipSize = 4, .reload = 1.0f / 12, .interval = 1.0f / 24, .clipCost = 3,
     .shot = {.frame = "akzidan.png", .r = 110, .damage = 150, .life = 2.0f, .circle = true, .radius = 0.25f,
              .speed = 90, .endEffect = "effect_boom1", .flashPattern = "akxiaoguo%d.png", .flashFrames = 2,
              .flashAt = {120, 22}, .anchor = {0.7f, 0.5f}},
     .sound = "music/mu_gun1.mp3", .armFrame = "ak.png", .iconFrame = "logo_ak.png",
     .price = 8000, .ratings = {0.2f, 0.1f, 0.6f}},
    {.battleId = 3, .shopId = 6,  // Gatling
     .clipSize = 6, .reload = 1.0f / 12, .interval = 0.05f, .clipCost = 10,
     .shot = {.frame = "jiatelinzidan.png", .s = 12, .r = 115, .damage = 150, .life = 2.0f, .circle = true,
              .radius = 0.5f, .speed = 100, .endEffect = "effect_boom1", .flashPattern = "akxiaoguo%d.png",
              .flashFrames = 2, .flashAt = {120, 11}, .anchor = {0.7f, 0.5f}},
     .sound = "music/mu_gun1.mp3", .armFrame = "zhongjiqiang.png", .iconFrame = "logo_zhongjiqiang.png",
     .price = 262500, .ratings = {0.5f, 0.2f, 0.6f}},
    {.battleId = 4, .shopId = 5,  // cannon
     .clipSize = 1, .reload = 1.0f, .interval = 1.0f / 12, .clipCost = 10,
     .shot = {.s = 8, .r = 70, .damage = 250, .life = 0.25f, .circle = true, .radius = 1.5625f, .sensor = true,
              .speed = 40, .endEffect = "effect_boom", .anchor = {0.7f, 0.5f}},
     .sound = "music/mu_gun4.mp3", .armFrame = "pao.png", .iconFrame = "logo_pao.png",
     .price = 187500, .ratings = {0.4f, 0.2f, 0.4f}},
    {.battleId = 5, .shopId = 8,  // crossbow
     .clipSize = 1, .reload = 1.0f / 6, .interval = 1.0f / 12, .clipCost = 30,
     .shot = {.frame = "jiantou.png", .s = 10, .r = 70, .damage = 500, .life = 3.0f, .circle = true,
              .radius = 0.25f, .speed = 30, .endEffect = "effect_boom", .anchor = {0.7f, 0.5f}},
     .sound = "music/mu_gun5.mp3", .armFrame = "jian.png", .iconFrame = "logo_jian.png",
     .price = 337500, .ratings = {0.6f, 0.4f, 0.7f}},
    {.battleId = 6, .shopId = 4,  // flamethrower
     .clipSize = 1, .reload = 4.0f, .interval = 1.0f / 12, .clipCost = 35,
     .shot = {.s = 16, .r = 195, .damage = 70, .life = 2.5f, .radius = 3.125f, .halfHeight = 0.9375f,
              .anchor = {0.5f, 0.5f}},
     .sound = "music/mu_gun6.mp3", .armFrame = "huoyan.png", .iconFrame = "logo_huoyan.png",
     .price = 80000, .ratings = {0.8f, 0.5f, 0.2f}},
    {.battleId = 7, .shopId = 7,  // rocket launcher
     .clipSize = 1, .reload = 1.0f, .interval = 1.0f / 12, .clipCost = 20,
     .shot = {.frame = "huojianzidan.png", .s = 14, .r = 90, .damage = 800, .life = 5.0f, .circle = true,
              .radius = 0.46875f, .speed = 30, .flashPattern = "huojianxiaoguo%d.png", .flashFrames = 4,
              .flashAt = {110, 8}, .anchor = {0.6f, 0.5f}},
     .sound = "music/mu_gun7.mp3", .armFrame = "huojianpao.png", .iconFrame = "logo_huojianpao.png",
     .price = 337500, .ratings = {0.7f, 0.4f, 0.4f}, .trialPrice = 337500},
    {.battleId = 8, .shopId = 2,  // laser
     .clipSize = 100, .reload = 1.0f / 12, .interval = 1.0f / 24, .clipCost = 0,
     .shot = {.frame = "jiguangzidan.png", .s = 8, .r = 90, .damage = 100, .life = 0.5f, .radius = 2.046875f,
              .halfHeight = 0.265625f, .speed = 150, .endEffect = "effect_boom8",
              .flashPattern = "nengliangxiaoguo%d.png", .flashFrames = 4, .flashAt = {90, 10},
              .anchor = {0.5f, 0.5f}},
     .sound = "music/mu_gun8.mp3", .armFrame = "jiguang.png", .iconFrame = "logo_jiguang.png",
     // The laser's trial price of 4 gold is the offer as the game has always made it; it stays.
     .price = 478125, .ratings = {1.0f, 0.0f, 1.0f}, .trialPrice = 4},
    {.battleId = 9, .shopId = 10,  // green beam
     .clipSize = 1, .reload = 2.0f, .interval = 1.0f / 12, .clipCost = 60,
     .shot = {.frame = "lvguangzidan_001.png", .animPattern = "lvguangzidan_00%d.png", .animFrames = 3,
              .animDelay = 1.0f / 12, .s = 8, .r = 430, .damage = 90, .life = 1.5f, .radius = 12.5f,
              .halfHeight = 5.0f, .anchor = {0.5f, 0.5f}},
     .sound = "music/mu_gun9.mp3", .armFrame = "lvguang.png", .iconFrame = "logo_lvguang.png",
     .price = 562500, .ratings = {1.0f, 0.7f, 0.4f}, .trialPrice = 562500},
    {.battleId = 10, .shopId = 9,  // blue bolt
     .clipSize = 1, .reload = 0.5f, .interval = 1.0f / 12, .clipCost = 80,
     .shot = {.frame = "dg0001.png", .animPattern = "dg000%d.png", .animFrames = 5, .animDelay = 1.0f / 24, .s = 4,
              .r = 100, .damage = 80, .life = 2.0f, .radius = 0.625f, .halfHeight = 0.625f, .speed = 50,
              .endEffect = "effect_boom10", .flashPattern = "kaiqiang000%d.png", .flashFrames = 5,
              .flashAt = {105, 14}, .anchor = {0.5f, 0.5f}},
     .sound = "music/mu_gun8.mp3", .armFrame = "languang.png", .iconFrame = "logo_languang.png",
     .price = 487500, .ratings = {1.0f, 0.9f, 0.5f}, .trialPrice = 487500},
};
// clang-format on

}  // namespace

// The row sits at the id minus one: 8 gives kGuns[7], the laser, and 10 gives the last row, while
// 0 and 11 give null. The range is tested before the index is formed, so a bad id never reads
// outside the array. Moving a row without renumbering would return the wrong gun with no error.
// The pointer refers to static data: it stays valid for the whole run and must not be freed.
// ChangeGun relies on the null to leave the pictures as they are.
const GunDef* gunByBattleId(int id) { return id >= 1 && id <= kGunCount ? &kGuns[id - 1] : nullptr; }

// Shop ids do not follow the row order, so they can't serve as an index: shop id 3 is the second
// row, the rifle with battle id 2, and shop id 2 is the eighth, the laser. Mixing up the two kinds
// of id still finds a gun, just a different one, except for 1 and 7, where both ids agree. With
// ten rows a plain scan is enough.
const GunDef* gunByShopId(int id) {
    // The loop variable has to be a reference: the address returned below is then that of the
    // table's own row, whereas a copy would be gone once the function returns.
    for (const GunDef& gun : kGuns)
        if (gun.shopId == id) return &gun;
    // Reached for 0, negative numbers and ids above 10. Callers have to check for it, as
    // gunIdOfShopId does by handing the number back unchanged.
    return nullptr;
}
