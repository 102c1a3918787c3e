// Rules the player sees on the screen: lower units in front, enemies at the ends of the post
// turned toward it, all three of the boss's strikes, each scene's own story talk, and a touch
// the system takes away pressing nothing.
#include <cstdio>
#include <set>
#include <string>

#include "CombatFixture.h"
#include "bridge/EncodeUtil.h"
#include "engine/render/SpriteFrame.h"
#include "menus/SelectLevelScene.h"
#include "menus/TypeScene.h"
#include "support/ProcessReset.h"

using engine::Director;
using engine::InputEvent;

namespace {
std::string frameOf(engine::Node* node) {
    auto* s = dynamic_cast<engine::Sprite*>(node);
    engine::SpriteFrame* f = s ? s->displayFrame() : nullptr;
    return f ? f->getName() : std::string();
}
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

class SeenRulesTest : public CombatFixture {
protected:
    // An enemy of type 1 standing on (row, col) at the end of its path: it attacks from there.
    Person* attackingAt(int row, int col) {
        Person* p = make(1);
        p->iRow = row;
        p->iCol = col;
        p->setPosition(static_cast<float>(col * 32 + 16), static_cast<float>(row * 32));
        p->FollowPath();
        return p;
    }
    void cancelledTouch(const engine::Vec2& at) {
        auto& d = Director::getInstance();
        d.queueEvent({InputEvent::Type::TouchesBegan, {{0, {at.x, 640 - at.y}}}});
        frames(1);
        d.queueEvent({InputEvent::Type::TouchesCancelled, {{0, {at.x, 640 - at.y}}}});
        frames(1);
    }
};

TEST_F(SeenRulesTest, AfterAStepALowerUnitIsDrawnInFront) {
    quietBattle(3);
    Person* high = make(1);
    high->setPosition(300, 421.6f);
    Person* low = make(2);
    low->setPosition(500, 123.7f);
    Person* mid = attackingAt(2, 14);  // y 64
    frames(1);
    EXPECT_EQ(high->getZOrder(), 578);  // 1000 - 421.6, truncated
    EXPECT_EQ(low->getZOrder(), 876);
    EXPECT_EQ(mid->getZOrder(), 936);
    // Moving a unit down brings it in front at the next step.
    high->setPosition(300, 20);
    frames(1);
    EXPECT_EQ(high->getZOrder(), 980);
    EXPECT_GT(high->getZOrder(), mid->getZOrder());
}

TEST_F(SeenRulesTest, AnEnemyAttackingAtAnEndOfThePostFacesThePost) {
    struct Case {
        int row, col;
        const char* animation;  // frames it shows while it attacks
        bool mirrored;
    };
    const Case cases[] = {{1, 11, "npc1_attackR_", false},  // left end: faces right
                          {1, 18, "npc1_attackR_", true},   // right end: faces left
                          {2, 14, "npc1_attackD_", false},  // in between: faces down
                          {2, 12, "npc1_attackD_", false},
                          {2, 17, "npc1_attackD_", false}};
    quietBattle(3);
    HP_Player = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.col);
        Person* p = attackingAt(c.row, c.col);
        frames(3);
        EXPECT_TRUE(startsWith(frameOf(p), c.animation)) << "shows " << frameOf(p);
        EXPECT_EQ(p->isFlipX(), c.mirrored);
        discard(p);
    }
}

TEST_F(SeenRulesTest, OverTheSecondsTheBossStrikesWithEachHandAndItsTail) {
    quietBattle(35);
    Person* boss = game->createSpriteWithNpcBoss();
    HP_Player = 1e9f;  // the strikes land: the battle must not end under them
    struct Limb {
        int tag;
        const char* moving;  // a frame its strike shows, not its frame at rest
    };
    const Limb limbs[3] = {{Person::kLeftHandTag, "boss_zuoshou"},
                           {Person::kRightHandTag, "boss_youshou"},
                           {Person::kTailTag, "boss_weiba"}};
    std::set<int> struck;
    for (int second = 0; second < 12; ++second) {
        SCOPED_TRACE(testing::Message() << "second " << second);
        engine::Clock::pin(kEpoch + second);
        boss->CallBack_BossAttack();
        frames(6);  // 0.1 s: the strike shows its second frame
        int moving = -1, count = 0;
        for (int i = 0; i < 3; ++i) {
            const std::string rest = std::string(limbs[i].moving) + "1.png";
            const std::string now = frameOf(boss->getChildByTag(limbs[i].tag));
            if (startsWith(now, limbs[i].moving) && now != rest) {
                moving = i;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << "one limb strikes at a time";
        // The strike is the draw, reseeded with the second, mod 3: left hand, right hand, tail.
        srand48(kEpoch + second);
        EXPECT_EQ(moving, static_cast<int>(lrand48() % 3));
        struck.insert(moving);
        frames(60);  // the strike ends
    }
    EXPECT_EQ(struck, (std::set<int>{0, 1, 2}));
}

TEST_F(SeenRulesTest, EachSceneOpensWithItsOwnTalk) {
    std::set<std::string> texts;
    for (int scene = 0; scene < 6; ++scene) {
        SCOPED_TRACE(testing::Message() << "scene " << scene);
        support::resetProcess(support::kScenes);
        store().setIntegerForKey("GameTeach", 5);
        build(scene * 6);
        frames(1);
        engine::Node* box = game->pInfoBar->getChildByTag(InfoBar::kTalkTag);
        ASSERT_NE(box, nullptr) << "no talk on the first level";
        const auto labels = childrenOfType<engine::Label>(box);
        ASSERT_EQ(labels.size(), 1u);
        char key[16];
        std::snprintf(key, sizeof key, "EventTalk%d", scene);
        EXPECT_EQ(labels[0]->getString(), tableText(key));
        texts.insert(labels[0]->getString());

        support::resetProcess(support::kScenes);
        build(scene * 6 + 1);
        frames(1);
        EXPECT_EQ(game->pInfoBar->getChildByTag(InfoBar::kTalkTag), nullptr) << "a talk on the second level";
    }
    EXPECT_EQ(texts.size(), 6u) << "two scenes share a talk";
}

TEST_F(SeenRulesTest, ATouchTheSystemCancelsPressesNothing) {
    // A difficulty button: the cancelled touch chooses nothing; a real tap still does.
    store().setIntegerForKey("GameType", 1);
    openScene<TypeScene>(TypeScene::scene());
    cancelledTouch({772, 338});
    EXPECT_EQ(store().getIntegerForKey("GameType"), 1);
    EXPECT_NE(running<TypeScene>(), nullptr);
    tap({772, 338});
    EXPECT_EQ(store().getIntegerForKey("GameType"), 3);
    EXPECT_NE(running<SelectLevelScene>(), nullptr);

    // The pause button of the battle opens nothing.
    Director::getInstance().reset();
    quietBattle(3);
    cancelledTouch({925, 605});
    frames(30);
    EXPECT_EQ(game->pInfoBar->getChildByTag(InfoBar::kPausePanelTag), nullptr);
    EXPECT_FALSE(Director::getInstance().isPaused());

    // A finger on the field that the system takes away stops asking for shots.
    iGunID = 2;  // 3 gold a magazine
    game->ChangeGun();
    store().setIntegerForKey("MyGold", 100);
    cancelledTouch({480, 400});
    frames(60);
    EXPECT_FALSE(game->bFiring);
    const int gold = store().getIntegerForKey("MyGold");
    frames(60);
    EXPECT_EQ(store().getIntegerForKey("MyGold"), gold) << "magazines go on after the cancel";
}
