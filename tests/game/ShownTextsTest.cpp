// The words a player reads in a battle, as the loaded English table has them: what the enemies
// say and when, and the words and gold of every kill burst.
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "engine/text/Label.h"
#include "ui/Effect.h"

using engine::Label;
using engine::Node;

namespace {

// The texts of the speech bubbles `unit` shows now.
std::vector<std::string> bubbleTexts(Node* unit) {
    std::vector<std::string> out;
    for (Node* c : unit->getChildren())
        if (dynamic_cast<Effect*>(c))
            for (Label* l : childrenOfType<Label>(c)) out.push_back(l->getString());
    return out;
}

}  // namespace

class ShownTextsTest : public CombatFixture {
protected:
    static void forgetTalks() { bTalk11 = bTalk12 = bTalk13 = bTalk14 = bTalk15 = false; }
};

// A wounded enemy of types 12, 13 and 14 speaks once its health falls past its share, and only
// once a process: a second enemy of the type says nothing.
TEST_F(ShownTextsTest, WoundedEnemiesSpeakTheirOwnTalkPastTheirShareOnce) {
    struct Case {
        int creator;
        const char* key;
        float healthLeft;  // share of the full health left after the wound
        bool speaks;
    };
    const Case cases[] = {
        {12, "Talk12", 0.26f, false}, {12, "Talk12", 0.24f, true},  {8, "Talk13", 0.51f, false},
        {8, "Talk13", 0.49f, true},   {14, "Talk14", 0.51f, false}, {14, "Talk14", 0.49f, true},
    };
    quietBattle(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "creator " << c.creator << " at " << c.healthLeft);
        forgetTalks();
        Person* p = make(c.creator);
        ASSERT_NE(p, nullptr);
        p->fHP = p->fMaxHP * c.healthLeft;
        p->adminSubBlood();
        const std::vector<std::string> said = bubbleTexts(p);
        if (!c.speaks) {
            EXPECT_TRUE(said.empty());
        } else {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0], tableText(c.key));
            Person* second = make(c.creator);
            second->fHP = second->fMaxHP * c.healthLeft;
            second->adminSubBlood();
            EXPECT_TRUE(bubbleTexts(second).empty()) << "a second enemy said it again";
            discard(second);
        }
        discard(p);
    }
}

// Type 11 speaks when it is healed; type 15 when it starts to strike at the post.
TEST_F(ShownTextsTest, AHealedEnemyAndAStrikingEnemySpeakTheirOwnTalk) {
    quietBattle(1);
    forgetTalks();
    Person* healer = make(11);
    ASSERT_NE(healer, nullptr);
    healer->adminAddBlood();
    ASSERT_EQ(bubbleTexts(healer).size(), 1u);
    EXPECT_EQ(bubbleTexts(healer)[0], tableText("Talk11"));

    Person* striker = atThePost(15);
    ASSERT_NE(striker, nullptr);
    ASSERT_EQ(bubbleTexts(striker).size(), 1u);
    EXPECT_EQ(bubbleTexts(striker)[0], tableText("Talk15"));
    EXPECT_TRUE(bubbleTexts(atThePost(15)).empty()) << "a second striker said it again";
}

// Every burst count: the bubble's words for that count, the banner's gold and the gold paid.
TEST_F(ShownTextsTest, EveryKillBurstShowsItsWordsAndPaysItsBonus) {
    struct Case {
        int count;
        const char* key;
        int bonus;
    };
    const Case cases[] = {{10, "HitTalk10", 5},      {20, "HitTalk20", 10},    {50, "HitTalk50", 25},
                          {100, "HitTalk100", 50},   {200, "HitTalk200", 100}, {500, "HitTalk500", 250},
                          {1000, "HitTalk1000", 500}};
    quietBattle(1);
    InfoBar* bar = game->pInfoBar;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "burst of " << c.count);
        store().setIntegerForKey("MyGold", 1000);
        bar->ShowHit(c.count);
        EXPECT_EQ(store().getIntegerForKey("MyGold"), 1000 + c.bonus);
        std::vector<std::string> bubble, banner;
        for (Node* n : bar->getChildren()) {
            if (!dynamic_cast<Effect*>(n)) continue;
            std::string words;
            for (Label* l : childrenOfType<Label>(n)) words += l->getString();
            if (n->getZOrder() == InfoBar::kZBubble) bubble.push_back(words);
            if (n->getZOrder() == InfoBar::kZBanner) banner.push_back(words);
        }
        ASSERT_EQ(bubble.size(), 1u);
        ASSERT_EQ(banner.size(), 1u);
        EXPECT_EQ(bubble[0], tableText(c.key));
        EXPECT_EQ(banner[0], tableText("Reward1") + std::to_string(c.bonus) + tableText("Reward2"));
    }
    // A count between the rows pays nothing.
    store().setIntegerForKey("MyGold", 1000);
    bar->ShowHit(30);
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 1000);
}
