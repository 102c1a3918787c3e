// Enemies as a player meets them: their walk, their attacks, the special types, the spawners,
// the rounds, the final enemies and the boss, all stepped frame by frame in a real battle.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "CombatFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using engine::Vec2;

namespace {

class EnemyTest : public CombatFixture {
protected:
    // A green enemy of creator 1 standing in the middle of a quiet battle of level `level`.
    Person* greenEnemy(int level) {
        quietBattle(level);
        srand48(22);  // a green one
        Person* p = make(1);
        EXPECT_EQ(p->iColorType, 2);
        p->setPosition(480, 400);
        return p;
    }

    // Walks `p` down the grid from row 11 of column 5 and counts the frames of its first cell.
    int framesForOneCell(Person* p) {
        p->iRow = 11;
        p->iCol = 5;
        p->setPosition(5 * 32 + 16, 11 * 32);
        p->arrPath = {"{10,5}", "{9,5}", "{8,5}"};
        p->FollowPath();
        for (int n = 1; n <= 400; ++n) {
            frames(1);
            if (p->getPositionY() <= 10 * 32 + 0.01f) return n;
        }
        return -1;
    }
};

}  // namespace

TEST_F(EnemyTest, WalkTimePerCell) {
    struct Case {
        const char* name;
        int creator;
        long seed;  // the first draw after it rolls the colour: 1 plain, 2 red, 22 green
        bool iced;
        int frames;
    };
    const Case cases[] = {
        {"plain type 1: 1 s", 1, 1, false, 60},     {"red type 1: half", 1, 2, false, 30},
        {"green type 1: twice", 1, 22, false, 120}, {"iced type 1: three times", 1, 1, true, 180},
        {"type 15: 0.5 s", 15, 1, false, 30},       {"type 5: 0.6 s", 5, 1, false, 36},
    };
    for (const Case& c : cases) {
        quietBattle(1);
        srand48(c.seed);
        Person* p = make(c.creator);
        if (c.iced) p->adminIce(30);
        EXPECT_NEAR(framesForOneCell(p), c.frames, 1) << c.name;
    }
}

TEST_F(EnemyTest, ColourVariantsAreRareAndCommonerOnTheThirdLevel) {
    struct Case {
        int stage;
        int redLow, redHigh, greenLow, greenHigh;  // of 2000 rolls: 5 % red (15 % on level 2), 5 % green
    };
    for (const Case c : {Case{1, 70, 130, 70, 130}, Case{2, 240, 360, 70, 130}}) {
        iStage = c.stage;
        srand48(5);
        int red = 0, green = 0;
        for (int i = 0; i < 2000; ++i) {
            Person* p = Person::create();
            p->fMoveTime = 1;
            p->randomData();
            if (p->iColorType == 1) {
                ++red;
                EXPECT_FLOAT_EQ(p->fMoveTime, 0.5f);
                EXPECT_EQ(p->getColor(), (engine::Color3B{236, 20, 40}));
            } else if (p->iColorType == 2) {
                ++green;
                EXPECT_FLOAT_EQ(p->fMoveTime, 2.0f);
                EXPECT_EQ(p->getColor(), (engine::Color3B{20, 236, 40}));
            }
        }
        EXPECT_GE(red, c.redLow) << c.stage;
        EXPECT_LE(red, c.redHigh) << c.stage;
        EXPECT_GE(green, c.greenLow) << c.stage;
        EXPECT_LE(green, c.greenHigh) << c.stage;
    }
}

TEST_F(EnemyTest, AttackCadenceAndTheReflectedShare) {
    struct Case {
        const char* name;
        int creator;
        int reflect;  // per cent of each hit sent back
        int frames;
        float playerHP, enemyHP;
    };
    const Case cases[] = {
        // 8 frames of attack at 12 a second, then 1 s: a hit of 2 at 0.67 s and every 1.67 s after.
        {"type 1, six hits", 1, 0, 590, 88, 100},
        {"type 1, half sent back", 1, 50, 590, 88, 94},
        // One frame of 0.5 s, then 1 s: hits of 30 at 0.5, 2.0 and 3.5 s.
        {"type 15, three hits", 15, 0, 290, 10, 1500},
        {"type 15, all sent back", 15, 100, 290, 10, 1410},
    };
    for (const Case& c : cases) {
        quietBattle(6);
        arrMagic[5] = c.reflect;
        HP_Player = 100;
        Person* p = atThePost(c.creator);
        frames(c.frames);
        EXPECT_FLOAT_EQ(HP_Player, c.playerHP) << c.name;
        EXPECT_FLOAT_EQ(p->fHP, c.enemyHP) << c.name;
    }
}

TEST_F(EnemyTest, Type14IsStunnedByEveryHitAndRagesBelowAHalfAndAThird) {
    struct Case {
        float share;  // hit points left, of the most
        float rate;
    };
    for (const Case c : {Case{0.6f, 1}, Case{0.45f, 2}, Case{0.3f, 3}}) {
        quietBattle(23);
        Person* p = make(14);
        p->fHP = p->fMaxHP * c.share;
        p->adminSubBlood();
        EXPECT_FLOAT_EQ(p->fSpeedRate, c.rate) << c.share;
    }
    // The stun holds the walk for 49 physics steps.
    quietBattle(23);
    Person* p = make(14);
    p->iRow = 11;
    p->iCol = 5;
    p->setPosition(5 * 32 + 16, 11 * 32);
    p->arrPath = {"{10,5}", "{9,5}"};
    p->FollowPath();
    frames(10);
    const float y = p->getPositionY();
    p->adminSubBlood();
    frames(47);
    EXPECT_FLOAT_EQ(p->getPositionY(), y);
    frames(4);
    EXPECT_LT(p->getPositionY(), y);
}

TEST_F(EnemyTest, Type11ShieldsItselfFiveSecondsThenCoolsTen) {
    quietBattle(29);
    Person* p = make(11);
    p->setPosition(480, 400);
    p->fHP = p->fMaxHP * 0.4f;  // below half: the next physics step raises the shield
    frames(1);
    EXPECT_EQ(p->iHealState, 1);
    frames(288);  // 4.8 s
    EXPECT_EQ(p->iHealState, 1);
    frames(20);  // 5.2 s
    EXPECT_EQ(p->iHealState, 2);
    frames(580);  // 14.9 s
    EXPECT_EQ(p->iHealState, 2);
    frames(20);  // 15.2 s: ready, and still hurt, so up again
    EXPECT_EQ(p->iHealState, 1);
}

TEST_F(EnemyTest, ASpawnerWaitsOneToThreeSecondsBetweenTicks) {
    quietBattle(3);
    iRoundTime = 100000;  // one long round, and a player who outlives it: the spawner never stops
    HP_Player = 1e9f;
    srand48(11);
    game->tickNpc1(0);
    std::vector<int> gaps;
    int last = 0, frame = 0;
    while (gaps.size() < 40 && frame < 60 * 300) {
        const int before = iGameTime;
        frames(1);
        ++frame;
        if (iGameTime != before) {
            gaps.push_back(frame - last);
            last = frame;
        }
    }
    ASSERT_EQ(gaps.size(), 40u);
    // (20 + n) / 20 s for n in 0..39: 1.00 s to 2.95 s.
    EXPECT_GE(*std::min_element(gaps.begin(), gaps.end()), 59);
    EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), 178);
    EXPECT_LT(*std::min_element(gaps.begin(), gaps.end()), 80);
    EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), 150);
}

TEST_F(EnemyTest, ThreeRoundsWithAPauseOfTenTicksBeforeEachChange) {
    struct Case {
        const char* name;
        int level;
        int round;
        int overRound;  // iGameTime - iRoundTime
        bool spawns;
        int roundAfter;
    };
    const Case cases[] = {
        {"within the round", 0, 0, 0, true, 0},
        {"in the pause", 0, 0, 10, false, 0},
        {"after the pause: round 2", 0, 0, 11, true, 1},
        {"after the second pause: round 3", 0, 1, 11, true, 2},
        {"after the third round: nothing more", 0, 2, 11, false, 2},
        {"level 2 has a final enemy", 2, 2, 11, true, 2},
    };
    for (const Case& c : cases) {
        quietBattle(c.level);
        iRound = c.round;
        iGameTime = iRoundTime + c.overRound;
        const size_t before = units(1).size();
        game->CreateStageNpc(game->arrPath1);
        EXPECT_EQ(units(1).size(), before + (c.spawns ? 1 : 0)) << c.name;
        EXPECT_EQ(iRound, c.roundAfter) << c.name;
        if (c.roundAfter != c.round) {
            EXPECT_EQ(iGameTime, 0) << c.name;
        }
    }
}

TEST_F(EnemyTest, TheFinalEnemyOfTheSevenLevelsThatHaveOne) {
    struct Case {
        int level;
        int npcType;
        float maxHP;  // difficulty 1, round 3: the roster's, times the final factor, +200, doubled past level 2
        float attack;
    };
    const Case cases[] = {
        {2, 12, 8200, 15},   {5, 15, 30400, 30},  {11, 12, 40400, 10},   {17, 13, 40400, 15},
        {23, 14, 40400, 20}, {29, 11, 40400, 10}, {35, 100, 200400, 30},
    };
    for (const Case& c : cases) {
        quietBattle(c.level);
        iRound = 2;
        iGameTime = iRoundTime + 11;
        game->CreateStageNpc(game->arrPath1);
        const std::vector<Person*> found = units(1);
        ASSERT_EQ(found.size(), 1u) << c.level;
        EXPECT_EQ(found[0]->iNpcType, c.npcType) << c.level;
        EXPECT_FLOAT_EQ(found[0]->fMaxHP, c.maxHP) << c.level;
        EXPECT_FLOAT_EQ(found[0]->fAttack, c.attack) << c.level;
        game->CreateStageNpc(game->arrPath1);  // only once
        EXPECT_EQ(units(1).size(), 1u) << c.level;
    }
}

TEST_F(EnemyTest, EveryCreatorWalksAndStrikesWithRegisteredAnimations) {
    quietBattle(0);
    auto& cache = engine::AnimationCache::getInstance();
    for (int creator : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15}) {
        Person* p = make(creator);
        ASSERT_NE(p, nullptr) << creator;
        for (const char* name : {p->szMoveD, p->szMoveR, p->szAttackD, p->szAttackR, p->szDead})
            EXPECT_NE(cache.animationByName(name), nullptr) << "creator " << creator << ": " << name;
    }
}

// A crowd draws in one run: every unit's walk, strike and death frames, its shadow and its
// health bar come from one texture.
TEST_F(EnemyTest, EveryCreatorDrawsItsFramesShadowAndBarFromOneSheet) {
    quietBattle(0);
    auto& cache = engine::AnimationCache::getInstance();
    const engine::Texture2D* sheet = nullptr;
    for (int creator : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15}) {
        Person* p = make(creator);
        ASSERT_NE(p->pHpBar, nullptr);
        const engine::Texture2D* bar = p->pHpBar->getTexture();
        ASSERT_NE(bar, nullptr);
        if (!sheet) sheet = bar;
        EXPECT_EQ(bar, sheet) << "creator " << creator << ": the bar";
        int shadows = 0;
        for (engine::Node* child : p->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s != p->pHpBar) {
                ++shadows;
                EXPECT_EQ(s->getTexture(), sheet) << "creator " << creator << ": the shadow";
            }
        EXPECT_EQ(shadows, 1) << creator;
        for (const char* name : {p->szMoveD, p->szMoveR, p->szAttackD, p->szAttackR, p->szDead})
            for (const auto& frame : cache.animationByName(name)->getFrames())
                EXPECT_EQ(frame->getTexture(), sheet) << "creator " << creator << ": " << name;
    }
}

TEST_F(EnemyTest, BossSummonsOnEveryThirdStepWeakUntilTwelveStrongFromFifteen) {
    struct Case {
        int step;
        size_t summoned;
        bool strong;
    };
    const Case cases[] = {{1, 0, false},  {2, 0, false}, {3, 5, false}, {12, 5, false},
                          {13, 0, false}, {15, 5, true}, {18, 5, true}};
    for (const Case& c : cases) {
        quietBattle(35);
        Person* boss = game->createSpriteWithNpcBoss();
        boss->iBossMoves = c.step - 1;
        boss->BossAttack();
        std::vector<Person*> minions;
        for (Person* p : units(1))
            if (p != boss) minions.push_back(p);
        ASSERT_EQ(minions.size(), c.summoned) << "step " << c.step;
        for (Person* p : minions) {
            if (c.strong)
                EXPECT_GE(p->iNpcType, 8) << "step " << c.step;
            else
                EXPECT_LE(p->iNpcType, 7) << "step " << c.step;
        }
    }
}

TEST_F(EnemyTest, TheBossStrikesEveryTwoSecondsForThirtyOrSixty) {
    quietBattle(35);
    HP_Player = 1000;
    maxHP_Player = 1000;
    Person* boss = game->createSpriteWithNpcBoss();
    boss->setPosition(480, 96);
    boss->FollowPath();  // no path: it strikes from now on
    float last = HP_Player;
    int strikes = 0;
    for (int f = 0; f < 590; ++f) {
        frames(1);
        if (HP_Player != last) {
            const float lost = last - HP_Player;
            EXPECT_TRUE(lost == 30 || lost == 60) << lost;
            ++strikes;
            last = HP_Player;
        }
    }
    EXPECT_EQ(strikes, 5);  // at 0, 2, 4, 6 and 8 s, each landing when its limb's swing ends
}

TEST_F(EnemyTest, ADeadBossStrikesNoMore) {
    quietBattle(35);
    HP_Player = 100;
    Person* boss = game->createSpriteWithNpcBoss();
    boss->setPosition(480, 96);
    boss->CallBack_BossAttack();  // a hand or the tail starts its swing
    frames(2);
    boss->bDone = true;  // the next physics step takes it out of play
    frames(60);
    EXPECT_FLOAT_EQ(HP_Player, 100);
    // A unit out of play deals no damage by any path.
    Person* p = atThePost(1);
    p->iState = kStateOutOfPlay;
    p->CallBack_Attack();
    EXPECT_FLOAT_EQ(HP_Player, 100);
}

TEST_F(EnemyTest, TheBossDiesWithAllItsPieces) {
    quietBattle(35);
    Person* boss = game->createSpriteWithNpcBoss();
    boss->setPosition(480, 300);
    engine::RefPtr<Person> keep(boss);
    frames(30);
    boss->bDone = true;
    frames(1);
    ASSERT_EQ(boss->iState, kStateOutOfPlay);
    // Every piece stops at once: legs, base, hands, tail and rune.
    for (engine::Node* piece : boss->getChildren()) EXPECT_EQ(piece->numberOfRunningActions(), 0u);
    std::vector<float> scales;
    for (engine::Node* piece : boss->getChildren()) scales.push_back(piece->getScaleY());
    frames(60);
    for (size_t i = 0; i < scales.size(); ++i)
        EXPECT_FLOAT_EQ(boss->getChildren()[i]->getScaleY(), scales[i]);  // the base's breathing stopped too
    // It fades with its pieces and is gone at 2.5 s.
    frames(75);  // 2.25 s
    EXPECT_TRUE(boss->isCascadeOpacityEnabled());
    EXPECT_LT(boss->getOpacity(), 40);
    EXPECT_NE(boss->getParent(), nullptr);
    frames(20);  // 2.58 s
    EXPECT_EQ(boss->getParent(), nullptr);
}

TEST_F(EnemyTest, AnEnemyKilledWithinItsHitTintDiesInItsOwnColours) {
    Person* p = greenEnemy(1);
    p->fHP = 50;
    p->adminSubBlood();  // red for half a second
    frames(5);
    EXPECT_EQ(p->getColor(), (engine::Color3B{255, 0, 0}));
    p->bDone = true;
    frames(60);
    EXPECT_EQ(p->iState, kStateOutOfPlay);
    EXPECT_EQ(p->getColor(), (engine::Color3B{20, 236, 40}));
}

// Hits every frame (a beam on it) keep one wound flash: the enemy stays red while they come and
// turns back half a second after the last; a shield heal on every frame keeps one green flash.
TEST_F(EnemyTest, HitsOnEveryFrameKeepOneFlashThatEndsAfterTheLast) {
    Person* p = greenEnemy(3);
    p->fMaxHP = p->fHP = 1e6f;
    const size_t before = p->numberOfRunningActions();
    for (int i = 0; i < 60; ++i) {
        p->adminSubBlood();
        frames(1);
        ASSERT_EQ(p->getColor(), (engine::Color3B{255, 0, 0})) << "frame " << i;
    }
    EXPECT_EQ(p->numberOfRunningActions(), before + 1);
    frames(25);
    EXPECT_EQ(p->getColor(), (engine::Color3B{255, 0, 0}));
    frames(15);
    EXPECT_EQ(p->getColor(), (engine::Color3B{20, 236, 40}));
    EXPECT_EQ(p->numberOfRunningActions(), before);

    for (int i = 0; i < 60; ++i) {
        p->adminAddBlood();
        frames(1);
    }
    EXPECT_EQ(p->numberOfRunningActions(), before + 1);
    EXPECT_TRUE(p->pHpBar->isVisible());
    frames(45);
    EXPECT_EQ(p->numberOfRunningActions(), before);
    EXPECT_FALSE(p->pHpBar->isVisible());
}

TEST_F(EnemyTest, TheTrailsOfTheFirstScenesRunClearOfObstacles) {
    // Every cell an enemy walks, on every level, is free of the stage's solid decor.
    for (int level = 0; level < 36; ++level) {
        quietBattle(level);
        for (const std::vector<std::string>* path : game->arrSpawnPaths)
            for (const std::string& cell : *path) {
                const Vec2 rc = engine::pointFromString(cell);
                const b2Vec2 centre{(rc.y * 32 + 16) / 32, (rc.x * 32 + 16) / 32};
                for (b2Body* b = game->pWorld->world()->GetBodyList(); b; b = b->GetNext())
                    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                        if (b->GetType() == b2_staticBody) {
                            EXPECT_FALSE(f->TestPoint(centre)) << "level " << level << " cell " << cell;
                        }
            }
    }
}
