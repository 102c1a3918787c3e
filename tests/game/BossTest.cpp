/*
 * Puts the last level's boss on the field and checks its spawn, its summons, its blows and its
 * health bar. The tests build the battle first, then get the boss by running the stage spawner at
 * a chosen round and time or by calling its creator directly. From there they call its attack, hit
 * and removal methods by hand, running frames only where the info bar has to catch up. Round,
 * clock, player health and the arrMagic values are globals shared with the battle, so each test
 * sets those it depends on before the call that reads them.
 */
#include "BattleFixture.h"
#include "bridge/EncodeUtil.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/base/Clock.h"

using engine::Director;

namespace {

class BossTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The frozen clock keeps all summons of a test within one second, which the check for five
        // minions of one type relies on.
        engine::Clock::pin(1767225600);
    }
    void TearDown() override {
        engine::Clock::unpin();
        BattleFixture::TearDown();
    }
    // Walks the battle layer's direct children in order and does not look at iState, so a unit
    // already out of play is still listed while it remains a child. The pointers are borrowed from
    // the scene.
    std::vector<Person*> enemies() const {
        std::vector<Person*> out;
        for (engine::Node* n : game->getChildren())
            if (auto* p = dynamic_cast<Person*>(n); p && p->iKind == kKindEnemy) out.push_back(p);
        return out;
    }
    Person* boss() const {
        for (Person* p : enemies())
            if (isBossType(p->iNpcType)) return p;
        return nullptr;
    }
};

}  // namespace

TEST_F(BossTest, TheFinalSpawnOfTheLastLevelIsTheBossWithItsRaisedHitPoints) {
    build(35, 1);
    iRound = 2;
    iGameTime = iRoundTime + 11;
    game->CreateStageNpc(game->arrPath1);
    Person* b = boss();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->fMaxHP, 200400);
    EXPECT_FLOAT_EQ(b->fHP, 200400);
    EXPECT_FLOAT_EQ(b->fAttackInterval, 2.0f);
    ASSERT_NE(b->body(), nullptr);
    for (int tag : {Person::kLeftHandTag, Person::kRightHandTag, Person::kTailTag, Person::kRuneTag})
        EXPECT_NE(b->getChildByTag(tag), nullptr) << "piece " << tag;
    // Its death pays the integer part of fMaxHP / 100.
    b->iState = kStateOutOfPlay;
    b->adminDisappear();
    // 200400 / 100 = 2004. The exact match also needs the key to hold no gold from before this
    // death.
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(kKeyMyGold), 2004);
}

TEST_F(BossTest, EveryThirdStepSummonsFiveMinionsOfOneTypeStrongFromStep15) {
    build(35, 1);
    Person* b = game->createSpriteWithNpcBoss();
    // Counted once the boss exists, so from here only a summon can change the number.
    const size_t before = enemies().size();
    b->BossAttack();
    b->BossAttack();
    EXPECT_EQ(enemies().size(), before);  // steps 1 and 2 summon nothing
    b->BossAttack();                      // step 3: five weak minions
    // Whatever is not the boss counts as a minion, so a size of five also shows that no ordinary
    // enemy was on the field.
    std::vector<Person*> weak;
    for (Person* p : enemies())
        if (p != b) weak.push_back(p);
    ASSERT_EQ(weak.size(), 5u);
    for (Person* p : weak) {
        EXPECT_EQ(p->iNpcType, weak.front()->iNpcType);  // reseeded in the same second
        EXPECT_LE(p->iNpcType, 7);
        EXPECT_FLOAT_EQ(p->fMaxHP, weak.front()->fMaxHP);  // no round raise for minions
    }
    // Jumps ahead in the step count: the next attack makes it 15, a multiple of three and the
    // first step with strong minions.
    b->iBossMoves = 14;
    b->BossAttack();  // step 15
    // The weak five are still on the field, so they are left out by pointer.
    std::vector<Person*> strong;
    for (Person* p : enemies())
        if (p != b && std::find(weak.begin(), weak.end(), p) == weak.end()) strong.push_back(p);
    ASSERT_EQ(strong.size(), 5u);
    for (Person* p : strong) {
        const int t = p->iNpcType;
        EXPECT_TRUE(t == 11 || t == 12 || t == 13 || t == 14 || t == 15) << t;
    }
}

TEST_F(BossTest, HandsHitForTheAttackAndTheTailForTwice) {
    build(35, 1);
    Person* b = game->createSpriteWithNpcBoss();
    arrMagic[3] = 100;
    arrMagic[4] = -1;  // no dodge
    arrMagic[5] = 0;   // no reflection
    // A hand takes 30 here and the tail 60: 100 - 30 = 70, 70 - 60 = 10, and the last 30 would
    // give -20 but stops at 0. Each check builds on the hit before it.
    HP_Player = 100;
    b->CallBack_zuoshouAttack(b->getChildByTag(Person::kLeftHandTag));
    EXPECT_FLOAT_EQ(HP_Player, 70);
    b->CallBack_weibaAttack(b->getChildByTag(Person::kTailTag));
    EXPECT_FLOAT_EQ(HP_Player, 10);
    b->CallBack_youshouAttack(b->getChildByTag(Person::kRightHandTag));
    EXPECT_FLOAT_EQ(HP_Player, 0);  // never below 0
}

TEST_F(BossTest, ABarWithTheBossNameFollowsItsHealthAcrossTheTopWhileItLives) {
    // The text table is shared by the whole process, so it is emptied before the English names are
    // loaded and again at the end.
    EncodeUtil::clearTable();
    ASSERT_TRUE(EncodeUtil::LoadUTF8Code("localinfo/Utf8CodeInfo-en.txt"));
    build(35, 1);
    frames(1);
    InfoBar* hud = game->pInfoBar;
    EXPECT_EQ(hud->getChildByTag(InfoBar::kBossBarTag), nullptr) << "no bar before the boss comes";
    iRound = 2;
    iGameTime = iRoundTime + 11;
    game->CreateStageNpc(game->arrPath1);
    Person* b = boss();
    ASSERT_NE(b, nullptr);
    frames(1);
    engine::Node* bar = hud->getChildByTag(InfoBar::kBossBarTag);
    ASSERT_NE(bar, nullptr);
    // Across the top, under the round progress (its frame stands at y 560).
    EXPECT_LT(bar->getPositionY() + bar->getContentSize().height, 560.0f);
    EXPECT_GT(bar->getPositionY(), 480.0f);
    auto* name = dynamic_cast<engine::Label*>(bar->getChildByTag(InfoBar::kBossNameTag));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Rune Colossus");
    auto* fill = dynamic_cast<engine::Sprite*>(bar->getChildByTag(InfoBar::kBossBarFillTag));
    ASSERT_NE(fill, nullptr);
    struct Step {
        float share;
        float width;
    };
    // The fill shrinks by its content width, in proportion to fHP / fMaxHP: 362 * 0.5 = 181 and
    // 362 * 0.25 = 90.5.
    for (const Step s : {Step{1.0f, 362}, Step{0.5f, 181}, Step{0.25f, 90.5f}}) {
        b->fHP = b->fMaxHP * s.share;
        frames(1);
        EXPECT_FLOAT_EQ(fill->getContentSize().width, s.width) << s.share;
    }
    // The boss dies: its bar goes with it.
    b->fHP = 0;
    b->iState = kStateOutOfPlay;
    b->adminDisappear();
    frames(1);
    EXPECT_EQ(hud->getChildByTag(InfoBar::kBossBarTag), nullptr);
    EncodeUtil::clearTable();
}
