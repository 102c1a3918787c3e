// The built-in player's choices in a battle, read from the touches it plans.
#include <vector>

#include "BattleFixture.h"
#include "bot/Bot.h"

namespace {

class BotBattleTest : public BattleFixture {
protected:
    // Every touch the bot plans over steps 1..steps of a battle, the battle stepping with it.
    std::vector<engine::ScriptEvent> play(Bot& bot, int steps) {
        std::vector<engine::ScriptEvent> out;
        for (int f = 1; f <= steps; ++f) {
            bot.decide(static_cast<uint64_t>(f), out);
            frames(1);
        }
        return out;
    }
    static int tapsAt(const std::vector<engine::ScriptEvent>& events, float x, float y) {
        int n = 0;
        for (const engine::ScriptEvent& e : events)
            n += e.kind == engine::ScriptEvent::Kind::TouchBegin && e.point.x == x && e.point.y == y;
        return n;
    }
};

}  // namespace

TEST_F(BotBattleTest, KeepsADroppedGunWhileItsTrialRuns) {
    store().setIntegerForKey(kKeyGameTeach, 5);
    store().setIntegerForKey(kKeyTeach, 5);
    store().setIntegerForKey(kKeyMyGold, 200);  // under a revive's reserve: the basic gun is its choice
    build(3);
    Bot bot(1);
    play(bot, 70);  // past the opening taps
    game->iDroppedGun = 10;
    game->CallBackGunFromNpc();  // the dropped gun arrives in the player's hands for 8 s
    ASSERT_EQ(iGunID, 10);
    const std::vector<engine::ScriptEvent> during = play(bot, 300);
    EXPECT_EQ(tapsAt(during, 592, 45), 0) << "no tap on the next-gun arrow";
    EXPECT_EQ(iGunID, 10);
}
