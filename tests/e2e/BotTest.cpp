// The built-in player through the holdline executable: it wins the first level, and what it did
// is only touches: its recording, replayed without it, ends the battle the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Dump.h"
#include "support/Files.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using support::Dump;
using support::slurp;

namespace {

class BotTest : public ::testing::Test {
protected:
    void SetUp() override { dir = support::freshTestFolder("bot"); }
    void TearDown() override { fs::remove_all(dir); }
    // A headless run on the game's assets; its exit status.
    int run(const std::string& args) {
        return support::GameProcess(dir / "log.txt").run("--headless --assets " HOLDLINE_ASSETS " " + args).status;
    }
    fs::path dir;
};

}  // namespace

TEST_F(BotTest, WinsTheFirstLevelAndItsRecordingReplaysWithoutIt) {
    const std::string rec = (dir / "bot.rec").string(), botDump = (dir / "bot.json").string();
    ASSERT_EQ(
        run("--bot --level 0 --difficulty 1 --clock 1767225600 --frames 20000 --record " + rec + " --dump " + botDump),
        0)
        << slurp(dir / "log.txt");
    const Dump played = Dump::read(botDump);
    EXPECT_EQ(played.bot("result"), "win") << played;
    EXPECT_EQ(played.global("iKill"), 77);  // 25 + 26 + 26 enemies on the first level
    EXPECT_EQ(played.setting("level_unlock_0_1"), true) << played;
    ASSERT_TRUE(played.global("iStar").is_number()) << played;
    EXPECT_NE(played.global("iStar"), 0);

    const std::string replayDump = (dir / "replay.json").string();
    ASSERT_EQ(run("--replay " + rec + " --dump " + replayDump), 0) << slurp(dir / "log.txt");
    const Dump replayed = Dump::read(replayDump);
    for (const char* at : {"/frame", "/globals/iKill", "/globals/iStar", "/globals/HP_Player", "/settings/MyGold",
                           "/settings/level_star_0_0"}) {
        EXPECT_FALSE(played.at(at).is_null()) << at;
        EXPECT_EQ(replayed.at(at), played.at(at)) << at;
    }
}

TEST_F(BotTest, APlayedBattleIsTheSameEveryTimeWithAPinnedClock) {
    for (const char* name : {"a.json", "b.json"})
        ASSERT_EQ(
            run("--bot --level 2 --difficulty 2 --clock 1767225600 --frames 20000 --dump " + (dir / name).string()), 0);
    const Dump a = Dump::read(dir / "a.json"), b = Dump::read(dir / "b.json");
    EXPECT_TRUE(a.bot("result") == "win" || a.bot("result") == "loss") << a;
    // The battle outlasts the first timed reward (70 s), which the player collects.
    EXPECT_EQ(a.bot("rewards"), 1) << a;
    EXPECT_EQ(a.global("iReward"), 1) << a;
    EXPECT_EQ(a.text(), b.text());
}

TEST_F(BotTest, FromAFreshInstallItWalksTheMenusAndFollowsTheShopsLessons) {
    // Two runs on one data folder, each from the title: the first battle, then the menus lead to
    // the second level, the gun shop's lesson buys the third gun (8000 of the first win's 10000),
    // the item shop's lesson the first item, and the second battle's lesson the gun arrow.
    const std::string data = " --data-dir " + (dir / "data").string();
    ASSERT_EQ(
        run("--bot --difficulty 1 --clock 1767225600 --frames 20000 --dump " + (dir / "first.json").string() + data),
        0);
    const Dump first = Dump::read(dir / "first.json");
    EXPECT_EQ(first.bot("result"), "win") << first;
    EXPECT_EQ(first.global("iStage"), 0);
    ASSERT_EQ(
        run("--bot --difficulty 1 --clock 1767225600 --frames 20000 --dump " + (dir / "second.json").string() + data),
        0);
    const Dump second = Dump::read(dir / "second.json");
    EXPECT_EQ(second.global("iStage"), 1);
    EXPECT_EQ(second.global("iType"), 1);
    EXPECT_EQ(second.setting("gun_unlock_3"), true);
    EXPECT_EQ(second.setting("select_gun_0"), 3);
    EXPECT_EQ(second.setting("item_level_1"), 1);
    EXPECT_EQ(second.setting("Teach"), 5);
    EXPECT_EQ(second.bot("result"), "win") << second;
}

TEST_F(BotTest, ItsDumpsHoldTheBattleWhileItRuns) {
    const std::string mid = (dir / "mid.json").string();
    ASSERT_EQ(run("--bot --level 1 --difficulty 1 --clock 1767225600 --frames 900 --dump " + mid), 0)
        << slurp(dir / "log.txt");
    const Dump dump = Dump::read(mid);
    EXPECT_TRUE(dump.at("/battle").is_object()) << dump;
    EXPECT_TRUE(dump.battle("enemies").is_array()) << dump;
    EXPECT_EQ(dump.bot("result"), "none") << dump;
}
