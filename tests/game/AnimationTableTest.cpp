// Every row of the loading scene's registry, read back from the animation cache that a real
// loading scene leaves: the step that registers it, its frames by name and its delay.
#include <cstdio>
#include <string>

#include "GameFixture.h"
#include "battle/Loading.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using engine::AnimationCache;

namespace {
// One expected animation. The first pass of the test finds the row of step s at kRows[s - 1], so
// the rows must stay in step order without gaps; the field itself serves the messages and the
// special case of step 8.
struct Row {
    int step;
    const char* name;
    // Goes to snprintf as the format, so it must hold exactly one %d. The zeros are plain text and
    // do not pad: blood_00%d.png gives blood_001.png for frame 1 and blood_0013.png for frame 13.
    const char* pattern;  // formatted with 1..frames, no leading zeros
    // Both the length of the animation and the last number put into the pattern, as the numbering
    // starts at 1 and has no gaps.
    int frames;
    // Seconds that one frame stays up: 13 frames at 1.0f / 24 play for about 0.54 s.
    float delay;
};

// clang-format off
const Row kRows[] = {
    {1, "effect_blood", "blood_00%d.png", 13, 1.0f / 24},
    {2, "effect_boom", "boom_00%d.png", 9, 1.0f / 24},
    {3, "effect_boom1", "boom1_00%d.png", 2, 1.0f / 24},
    {4, "effect_boom8", "8qiangxiaoguo%d.png", 4, 1.0f / 24},
    {5, "effect_boom10", "nengliangjizhong%d.png", 4, 1.0f / 24},
    {6, "effect_bomb", "bomb_00%d.png", 8, 1.0f / 12},
    {7, "effect_bomb2", "bomb2_00%d.png", 11, 1.0f / 12},
    {8, "effect_ice", "ice_00%d.png", 1, 3.0f},
    {9, "effect_huojianbomb", "huojianbomb_0%d.png", 6, 1.0f / 12},
    {10, "effect_hui", "hui00%d.png", 24, 1.0f / 12},
    {11, "play_headR", "headR_00%d.png", 6, 1.0f / 24},
    {12, "npc1_moveD", "npc1_moveD_00%d.png", 8, 1.0f / 12},
    {13, "npc1_moveR", "npc1_moveR_00%d.png", 8, 1.0f / 12},
    {14, "npc1_attackD", "npc1_attackD_00%d.png", 8, 1.0f / 12},
    {15, "npc1_attackR", "npc1_attackR_00%d.png", 8, 1.0f / 12},
    {16, "npc1_dead", "npc1_dead_00%d.png", 13, 1.0f / 12},
    {17, "npc2_moveD", "npc2_moveD_00%d.png", 8, 1.0f / 12},
    {18, "npc2_moveR", "npc2_moveR_00%d.png", 8, 1.0f / 12},
    {19, "npc2_attackD", "npc2_attackD_00%d.png", 5, 1.0f / 12},
    {20, "npc2_attackR", "npc2_attackR_00%d.png", 5, 1.0f / 12},
    {21, "npc3_moveD", "npc3_moveD_00%d.png", 7, 1.0f / 12},
    {22, "npc3_moveR", "npc3_moveR_00%d.png", 7, 1.0f / 12},
    {23, "npc3_attackD", "npc3_attackD_00%d.png", 7, 1.0f / 12},
    {24, "npc3_attackR", "npc3_attackR_00%d.png", 7, 1.0f / 12},
    {25, "npc4_moveD", "npc4_moveD_00%d.png", 8, 1.0f / 12},
    {26, "npc4_moveR", "npc4_moveR_00%d.png", 8, 1.0f / 12},
    {27, "npc4_attackD", "npc4_attackD_00%d.png", 5, 1.0f / 12},
    {28, "npc4_attackR", "npc4_attackR_00%d.png", 5, 1.0f / 12},
    {29, "npc5_moveD", "npc5_moveD_00%d.png", 8, 1.0f / 12},
    {30, "npc5_moveR", "npc5_moveR_00%d.png", 8, 1.0f / 12},
    {31, "npc5_attackD", "npc5_attackD_00%d.png", 5, 1.0f / 12},
    {32, "npc5_attackR", "npc5_attackR_00%d.png", 5, 1.0f / 12},
    {33, "npc6_moveD", "npc6_moveD_00%d.png", 7, 1.0f / 12},
    {34, "npc6_moveR", "npc6_moveR_00%d.png", 7, 1.0f / 12},
    {35, "npc6_attackD", "npc6_attackD_00%d.png", 7, 1.0f / 12},
    {36, "npc6_attackR", "npc6_attackR_00%d.png", 7, 1.0f / 12},
    {37, "npc7_moveD", "npc7_moveD_00%d.png", 8, 1.0f / 12},
    {38, "npc7_moveR", "npc7_moveR_00%d.png", 8, 1.0f / 12},
    {39, "npc7_attackD", "npc7_attackD_00%d.png", 4, 1.0f / 12},
    {40, "npc7_attackR", "npc7_attackR_00%d.png", 4, 1.0f / 12},
    {41, "npc8_moveD", "npc8_moveD_00%d.png", 8, 1.0f / 12},
    {42, "npc8_moveR", "npc8_moveR_00%d.png", 8, 1.0f / 12},
    {43, "npc8_attackD", "npc8_attackD_00%d.png", 20, 1.0f / 12},
    {44, "npc8_attackR", "npc8_attackR_00%d.png", 20, 1.0f / 12},
    {45, "npc11_moveD", "npc11_moveD_00%d.png", 9, 1.0f / 12},
    {46, "npc11_moveR", "npc11_moveR_00%d.png", 10, 1.0f / 12},
    {47, "npc11_attackD", "npc11_attackD_00%d.png", 10, 1.0f / 12},
    {48, "npc11_attackR", "npc11_attackR_00%d.png", 10, 1.0f / 12},
    {49, "npc12_moveD", "npc12_moveD_00%d.png", 8, 1.0f / 12},
    {50, "npc12_moveR", "npc12_moveR_00%d.png", 8, 1.0f / 12},
    {51, "npc12_attackD", "npc12_attackD_00%d.png", 4, 1.0f / 12},
    {52, "npc12_attackR", "npc12_attackD_00%d.png", 4, 1.0f / 12},
    {53, "npc12_boom", "npc12_bomb_00%d.png", 10, 1.0f / 24},
    {54, "npc14_moveD", "npc14_moveD_00%d.png", 8, 1.0f / 12},
    {55, "npc14_moveR", "npc14_moveR_00%d.png", 8, 1.0f / 12},
    {56, "npc14_attackD", "npc14_attackD_00%d.png", 20, 1.0f / 12},
    {57, "npc14_attackR", "npc14_attackD_00%d.png", 20, 1.0f / 12},
    {58, "npc15_moveD", "npc15_moveD_00%d.png", 8, 1.0f / 12},
    {59, "npc15_moveR", "npc15_moveR_00%d.png", 8, 1.0f / 12},
    {60, "npc15_attackD", "npc15_attackD_00%d.png", 1, 0.5f},
    {61, "npc15_attackR", "npc15_attackD_00%d.png", 1, 0.5f},
};
// clang-format on

std::string frameName(const char* pattern, int i) {
    // Room enough for the table's names: npc14_attackD_0020.png takes 22 characters and the end
    // mark. snprintf cuts a longer name short instead of writing past the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, i);
    return buf;
}
}  // namespace

using AnimationTableTest = GameFixture;

// Two passes over the table. The first steps the loading scene frame by frame and checks when each
// row appears; the second compares the contents once all rows are in.
TEST_F(AnimationTableTest, EveryRowIsRegisteredOnItsStepWithItsFramesAndDelay) {
    // Fatal, because the loop below runs to a fixed 61 and reads up to kRows[60]; a row added or
    // removed needs both numbers changed.
    ASSERT_EQ(sizeof kRows / sizeof kRows[0], 61u);
    auto& cache = AnimationCache::getInstance();
    // The cache is shared by the whole process. A row left by an earlier loading scene would break
    // the check that the next row is not there yet.
    cache.removeAll();
    engine::Director::getInstance().runWithScene(Loading::scene());
    // Tick t registers the row of step t - 1: after it that row is there and the next is not.
    for (int tick = 1; tick <= 61; ++tick) {
        // One frame is one tick of the loading scene. After tick 2, kRows[0] (effect_blood) must
        // be there and kRows[1] (effect_boom) must not.
        frames(1);
        // Tick 1 belongs to step 0, which has no row in the table; without the guard the index
        // would be -1.
        if (tick >= 2) {
            EXPECT_NE(cache.animationByName(kRows[tick - 2].name), nullptr)
                << "step " << kRows[tick - 2].step << " (" << kRows[tick - 2].name
                << "), column step: not there after tick " << tick;
        }
        // Catches a row registered early. At tick 61 this looks at kRows[60], the last row, which
        // is why one more frame is needed after the loop.
        EXPECT_EQ(cache.animationByName(kRows[tick - 1].name), nullptr)
            << "step " << kRows[tick - 1].step << " (" << kRows[tick - 1].name << "), column step: there before tick "
            << tick + 1;
    }
    frames(1);  // tick 62: the last row, then the battle

    auto& frameCache = engine::SpriteFrameCache::getInstance();
    for (const Row& row : kRows) {
        // Adds the row to failures reported inside this turn of the loop, so the messages below
        // need to name just the column.
        SCOPED_TRACE(testing::Message() << "step " << row.step << " (" << row.name << ")");
        engine::Animation* a = cache.animationByName(row.name);
        ASSERT_NE(a, nullptr) << "column name: not registered";
        EXPECT_FLOAT_EQ(a->getDelayPerUnit(), row.delay) << "column delay";
        // Fatal, since the loop below indexes the frames up to row.frames - 1 and a shorter list
        // would be read past its end.
        ASSERT_EQ(static_cast<int>(a->getFrames().size()), row.frames) << "column frames";
        for (int i = 1; i <= row.frames; ++i) {
            engine::SpriteFrame* f = a->getFrames()[i - 1].get();
            if (row.step == 8) {
                // The ice is the whole image file, one frame over all of its pixels.
                engine::Texture2D* tex = engine::TextureCache::getInstance().addImage(frameName(row.pattern, 1));
                ASSERT_NE(tex, nullptr) << "column pattern: no image " << frameName(row.pattern, 1);
                // Compares pointers: addImage, asked for the file again, has to give back the
                // texture the frame already uses, not a second copy.
                EXPECT_EQ(f->getTexture(), tex) << "column pattern";
                EXPECT_FLOAT_EQ(f->getRect().size.width, tex->getContentSize().width);
                EXPECT_FLOAT_EQ(f->getRect().size.height, tex->getContentSize().height);
                continue;
            }
            const std::string want = frameName(row.pattern, i);
            EXPECT_EQ(f->getName(), want) << "column pattern, frame " << i;
            // The right name is not enough: the animation must hold the very object the sheet
            // cache gives out. Rows may share frames, as steps 51 and 52 do, which both use the
            // npc12_attackD pictures.
            EXPECT_EQ(f, frameCache.spriteFrameByName(want))
                << "column pattern: frame " << i << " is not the sheet's " << want;
        }
    }
}
