// Every gun's firing numbers and pictures as the battle takes them when the soldier switches to
// it: shots per magazine, reload, interval between shots, gold per magazine, the arm he holds and
// the icon on the bar.
#include <string>

#include "CombatFixture.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

struct GunRow {
    int gun;  // battle id
    int clipSize;
    float reload;
    float interval;
    int clipCost;
    const char* arm;
    const char* icon;
};

// clang-format off
const GunRow kGuns[] = {
    {1,  4,   0.125f,      1.0f / 12, 0,  "gun.png",          "logo_gun.png"},
    {2,  4,   1.0f / 12,   1.0f / 24, 3,  "ak.png",           "logo_ak.png"},
    {3,  6,   1.0f / 12,   0.05f,     10, "zhongjiqiang.png", "logo_zhongjiqiang.png"},
    {4,  1,   1.0f,        1.0f / 12, 10, "pao.png",          "logo_pao.png"},
    {5,  1,   1.0f / 6,    1.0f / 12, 30, "jian.png",         "logo_jian.png"},
    {6,  1,   4.0f,        1.0f / 12, 35, "huoyan.png",       "logo_huoyan.png"},
    {7,  1,   1.0f,        1.0f / 12, 20, "huojianpao.png",   "logo_huojianpao.png"},
    {8,  100, 1.0f / 12,   1.0f / 24, 0,  "jiguang.png",      "logo_jiguang.png"},
    {9,  1,   2.0f,        1.0f / 12, 60, "lvguang.png",      "logo_lvguang.png"},
    {10, 1,   0.5f,        1.0f / 12, 80, "languang.png",     "logo_languang.png"},
};
// clang-format on

}  // namespace

class GunTableTest : public CombatFixture {};

TEST_F(GunTableTest, EveryGunSetsItsMagazineCadenceCostArmAndIcon) {
    quietBattle(2);
    auto& frames = engine::SpriteFrameCache::getInstance();
    ASSERT_NE(game->pGun, nullptr);
    ASSERT_NE(game->pGunIcon, nullptr);
    for (const GunRow& row : kGuns) {
        SCOPED_TRACE("gun " + std::to_string(row.gun));
        iGunID = row.gun;
        game->ChangeGun();
        EXPECT_EQ(game->iClipSize, row.clipSize);
        EXPECT_FLOAT_EQ(game->fReloadTime, row.reload);
        EXPECT_FLOAT_EQ(game->fFireInterval, row.interval);
        EXPECT_EQ(game->iClipCost, row.clipCost);
        engine::SpriteFrame* arm = frames.spriteFrameByName(row.arm);
        engine::SpriteFrame* icon = frames.spriteFrameByName(row.icon);
        ASSERT_NE(arm, nullptr);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(game->pGun->isFrameDisplayed(arm));
        EXPECT_TRUE(game->pGunIcon->isFrameDisplayed(icon));
    }
}
