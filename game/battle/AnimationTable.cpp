#include "battle/AnimationTable.h"

// clang-format off
const AnimationRow kAnimationRows[61] = {
    {"effect_blood", "blood_00%d.png", 13, 1.0f / 24},  // 1
    {"effect_boom", "boom_00%d.png", 9, 1.0f / 24},  // 2
    {"effect_boom1", "boom1_00%d.png", 2, 1.0f / 24},  // 3
    {"effect_boom8", "8qiangxiaoguo%d.png", 4, 1.0f / 24},  // 4
    {"effect_boom10", "nengliangjizhong%d.png", 4, 1.0f / 24},  // 5
    {"effect_bomb", "bomb_00%d.png", 8, 1.0f / 12},  // 6
    {"effect_bomb2", "bomb2_00%d.png", 11, 1.0f / 12},  // 7
    {"effect_ice", "ice_00%d.png", 1, 3.0f},  // 8
    {"effect_huojianbomb", "huojianbomb_0%d.png", 6, 1.0f / 12},  // 9
    {"effect_hui", "hui00%d.png", 24, 1.0f / 12},  // 10
    {"play_headR", "headR_00%d.png", 6, 1.0f / 24},  // 11
    {"npc1_moveD", "npc1_moveD_00%d.png", 8, 1.0f / 12},  // 12
    {"npc1_moveR", "npc1_moveR_00%d.png", 8, 1.0f / 12},  // 13
    {"npc1_attackD", "npc1_attackD_00%d.png", 8, 1.0f / 12},  // 14
    {"npc1_attackR", "npc1_attackR_00%d.png", 8, 1.0f / 12},  // 15
    {"npc1_dead", "npc1_dead_00%d.png", 13, 1.0f / 12},  // 16
    {"npc2_moveD", "npc2_moveD_00%d.png", 8, 1.0f / 12},  // 17
    {"npc2_moveR", "npc2_moveR_00%d.png", 8, 1.0f / 12},  // 18
    {"npc2_attackD", "npc2_attackD_00%d.png", 5, 1.0f / 12},  // 19
    {"npc2_attackR", "npc2_attackR_00%d.png", 5, 1.0f / 12},  // 20
    {"npc3_moveD", "npc3_moveD_00%d.png", 7, 1.0f / 12},  // 21
    {"npc3_moveR", "npc3_moveR_00%d.png", 7, 1.0f / 12},  // 22
    {"npc3_attackD", "npc3_attackD_00%d.png", 7, 1.0f / 12},  // 23
    {"npc3_attackR", "npc3_attackR_00%d.png", 7, 1.0f / 12},  // 24
    {"npc4_moveD", "npc4_moveD_00%d.png", 8, 1.0f / 12},  // 25
    {"npc4_moveR", "npc4_moveR_00%d.png", 8, 1.0f / 12},  // 26
    {"npc4_attackD", "npc4_attackD_00%d.png", 5, 1.0f / 12},  // 27
    {"npc4_attackR", "npc4_attackR_00%d.png", 5, 1.0f / 12},  // 28
    {"npc5_moveD", "npc5_moveD_00%d.png", 8, 1.0f / 12},  // 29
    {"npc5_moveR", "npc5_moveR_00%d.png", 8, 1.0f / 12},  // 30
    {"npc5_attackD", "npc5_attackD_00%d.png", 5, 1.0f / 12},  // 31
    {"npc5_attackR", "npc5_attackR_00%d.png", 5, 1.0f / 12},  // 32
    {"npc6_moveD", "npc6_moveD_00%d.png", 7, 1.0f / 12},  // 33
    {"npc6_moveR", "npc6_moveR_00%d.png", 7, 1.0f / 12},  // 34
    {"npc6_attackD", "npc6_attackD_00%d.png", 7, 1.0f / 12},  // 35
    {"npc6_attackR", "npc6_attackR_00%d.png", 7, 1.0f / 12},  // 36
    {"npc7_moveD", "npc7_moveD_00%d.png", 8, 1.0f / 12},  // 37
    {"npc7_moveR", "npc7_moveR_00%d.png", 8, 1.0f / 12},  // 38
    {"npc7_attackD", "npc7_attackD_00%d.png", 4, 1.0f / 12},  // 39
    {"npc7_attackR", "npc7_attackR_00%d.png", 4, 1.0f / 12},  // 40
    {"npc8_moveD", "npc8_moveD_00%d.png", 8, 1.0f / 12},  // 41
    {"npc8_moveR", "npc8_moveR_00%d.png", 8, 1.0f / 12},  // 42
    {"npc8_attackD", "npc8_attackD_00%d.png", 20, 1.0f / 12},  // 43
    {"npc8_attackR", "npc8_attackR_00%d.png", 20, 1.0f / 12},  // 44
    {"npc11_moveD", "npc11_moveD_00%d.png", 9, 1.0f / 12},  // 45
    {"npc11_moveR", "npc11_moveR_00%d.png", 10, 1.0f / 12},  // 46
    {"npc11_attackD", "npc11_attackD_00%d.png", 10, 1.0f / 12},  // 47
    {"npc11_attackR", "npc11_attackR_00%d.png", 10, 1.0f / 12},  // 48
    {"npc12_moveD", "npc12_moveD_00%d.png", 8, 1.0f / 12},  // 49
    {"npc12_moveR", "npc12_moveR_00%d.png", 8, 1.0f / 12},  // 50
    {"npc12_attackD", "npc12_attackD_00%d.png", 4, 1.0f / 12},  // 51
    {"npc12_attackR", "npc12_attackD_00%d.png", 4, 1.0f / 12},  // 52
    {"npc12_boom", "npc12_bomb_00%d.png", 10, 1.0f / 24},  // 53
    {"npc14_moveD", "npc14_moveD_00%d.png", 8, 1.0f / 12},  // 54
    {"npc14_moveR", "npc14_moveR_00%d.png", 8, 1.0f / 12},  // 55
    {"npc14_attackD", "npc14_attackD_00%d.png", 20, 1.0f / 12},  // 56
    {"npc14_attackR", "npc14_attackD_00%d.png", 20, 1.0f / 12},  // 57
    {"npc15_moveD", "npc15_moveD_00%d.png", 8, 1.0f / 12},  // 58
    {"npc15_moveR", "npc15_moveR_00%d.png", 8, 1.0f / 12},  // 59
    {"npc15_attackD", "npc15_attackD_00%d.png", 1, 0.5f},  // 60
    {"npc15_attackR", "npc15_attackD_00%d.png", 1, 0.5f},  // 61
};
// clang-format on
