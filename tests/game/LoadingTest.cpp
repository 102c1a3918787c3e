/*
 * Steps the loading screen tick by tick and checks that it fills the shared animation cache while
 * its bar grows, then hands over to the battle. The first test lets the director drive the screen,
 * which covers the timing and the change of scene. The second calls the loading step directly,
 * without a running scene, and then reads the registered animations back by name. Both rest on the
 * same count: 62 steps are needed before the cache is complete.
 */
#include "GameFixture.h"
#include "battle/AnimationTable.h"
#include "battle/Game.h"
#include "battle/Loading.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using engine::AnimationCache;
using engine::Director;

using LoadingTest = GameFixture;

namespace {
// The bar is a child of the frame sprite, not of the layer, so it is found in two steps.
engine::Sprite* bar(engine::Node* loading) {
    return dynamic_cast<engine::Sprite*>(loading->getChildByTag(Loading::kFrameTag)->getChildByTag(Loading::kBarTag));
}
}  // namespace

TEST_F(LoadingTest, OneRegistrationPerTickAndTheBattleOnTick62) {
    // The cache is shared by the process, and the test counts its entries from zero.
    AnimationCache::getInstance().removeAll();
    engine::Scene* scene = Loading::scene();
    Director::getInstance().runWithScene(scene);
    auto* loading = dynamic_cast<Loading*>(scene->getChildren().front());
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(bar(loading)->getTextureRect().size.width, 0);

    const std::vector<std::pair<int, float>> widths = {{1, 5}, {2, 11}, {61, 362}};
    int tick = 0;
    for (auto [at, width] : widths) {
        // The tick count carries over from one row to the next: the rows run 1, 1 and 59 more
        // frames.
        for (; tick < at; ++tick) frames(1);
        EXPECT_FLOAT_EQ(bar(loading)->getTextureRect().size.width, width) << "after tick " << at;
        // The cache stays one behind the ticks: empty after tick 1, 60 entries after tick 61. Tick
        // 62 adds the last, which makes 61.
        EXPECT_EQ(static_cast<int>(AnimationCache::getInstance().size()), at - 1) << "after tick " << at;
    }
    EXPECT_EQ(Director::getInstance().getRunningScene(), scene);
    frames(1);  // tick 62: the last row, then the battle, in place at the end of the same frame
    EXPECT_EQ(AnimationCache::getInstance().size(), 61u);
    engine::Scene* battle = Director::getInstance().getRunningScene();
    ASSERT_NE(battle, scene);
    ASSERT_FALSE(battle->getChildren().empty());
    EXPECT_NE(dynamic_cast<Game*>(battle->getChildren().front()), nullptr);
    frames(120);
    // Compares the scene itself and not its class, so a second battle put in place of the first
    // would be noticed.
    EXPECT_EQ(Director::getInstance().getRunningScene(), battle);  // created once, never again
}

TEST_F(LoadingTest, SharedFramesAndTheIceImage) {
    engine::RefPtr<Loading> loading = Loading::create();
    // As many steps as the director would give it, called by hand, so no battle has to run while
    // the frames are read.
    for (int i = 0; i < 62; ++i) loading->LoadRes();
    auto names = [](const char* anim) {
        std::vector<std::string> out;
        for (const auto& f : AnimationCache::getInstance().animationByName(anim)->getFrames())
            out.push_back(f->getName());
        return out;
    };
    // The right-facing attacks of types 12 and 14 reuse the downward frames.
    const std::vector<std::string> npc12 = {"npc12_attackD_001.png", "npc12_attackD_002.png", "npc12_attackD_003.png",
                                            "npc12_attackD_004.png"};
    EXPECT_EQ(names("npc12_attackR"), npc12);
    EXPECT_EQ(names("npc12_attackD"), npc12);
    for (const char* anim : {"npc14_attackR", "npc14_attackD"}) {
        const std::vector<std::string> npc14 = names(anim);
        ASSERT_EQ(npc14.size(), 20u) << anim;
        EXPECT_EQ(npc14[0], "npc14_attackD_001.png") << anim;
        EXPECT_EQ(npc14[8], "npc14_attackD_009.png") << anim;
        // The two zeros are a fixed prefix and not padding: number 9 is _009 and number 10 is
        // _0010. A three-digit format would ask for _010 and find no frame.
        EXPECT_EQ(npc14[9], "npc14_attackD_0010.png") << anim;
        EXPECT_EQ(npc14[19], "npc14_attackD_0020.png") << anim;
        EXPECT_FLOAT_EQ(AnimationCache::getInstance().animationByName(anim)->getDelayPerUnit(), 1.0f / 12);
    }
    engine::Animation* still = AnimationCache::getInstance().animationByName("npc15_attackR");
    ASSERT_EQ(still->getFrames().size(), 1u);
    EXPECT_FLOAT_EQ(still->getDelayPerUnit(), 0.5f);
    // This right-facing attack also borrows a downward frame, here a single one held for half a
    // second.
    EXPECT_EQ(still->getFrames()[0]->getName(), "npc15_attackD_001.png");
    engine::Animation* ice = AnimationCache::getInstance().animationByName("effect_ice");
    ASSERT_EQ(ice->getFrames().size(), 1u);
    EXPECT_FLOAT_EQ(ice->getDelayPerUnit(), 3.0f);
    // The ice frame is as wide as its texture: it is a whole image and not a piece cut from a
    // sheet.
    EXPECT_FLOAT_EQ(ice->getFrames()[0]->getRect().size.width, ice->getFrames()[0]->getTexture()->getPixelsWide());
    // Numbers from 10 on carry the extra digit.
    EXPECT_EQ(names("effect_hui").back(), "hui0024.png");
    // Index 9 is the tenth frame, the first whose name has the extra digit.
    EXPECT_EQ(names("npc8_attackD")[9], "npc8_attackD_0010.png");
    EXPECT_EQ(names("effect_blood").size(), 13u);
}
