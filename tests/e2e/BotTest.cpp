// The built-in player through the holdline executable: it wins the first level, and what it did
// is only touches: its recording, replayed without it, ends the battle the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "E2eFiles.h"

namespace fs = std::filesystem;
using e2e::has;
using e2e::slurp;

namespace {

// The value text after "key": in a dump (up to the comma or line end).
std::string valueOf(const std::string& dump, const std::string& key) {
    const size_t at = dump.find("\"" + key + "\": ");
    if (at == std::string::npos) return "<absent>";
    const size_t from = at + key.size() + 4;
    return dump.substr(from, dump.find_first_of(",\n", from) - from);
}

class BotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("holdline-bot-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(const std::string& args) {
        const std::string cmd = std::string(HOLDLINE_EXE) + " --headless --assets " + HOLDLINE_ASSETS + " " + args +
                                " > " + (dir / "log.txt").string() + " 2>&1";
        return std::system(cmd.c_str());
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
    const std::string played = slurp(botDump);
    EXPECT_TRUE(has(played, "\"result\": \"win\"")) << played;
    EXPECT_EQ(valueOf(played, "iKill"), "77");  // 25 + 26 + 26 enemies on the first level
    EXPECT_TRUE(has(played, "\"level_unlock_0_1\": true")) << played;
    EXPECT_NE(valueOf(played, "iStar"), "0");

    const std::string replayDump = (dir / "replay.json").string();
    ASSERT_EQ(run("--replay " + rec + " --dump " + replayDump), 0) << slurp(dir / "log.txt");
    const std::string replayed = slurp(replayDump);
    for (const char* key : {"frame", "iKill", "iStar", "HP_Player", "MyGold", "level_star_0_0"})
        EXPECT_EQ(valueOf(replayed, key), valueOf(played, key)) << key;
}

TEST_F(BotTest, APlayedBattleIsTheSameEveryTimeWithAPinnedClock) {
    for (const char* name : {"a.json", "b.json"})
        ASSERT_EQ(
            run("--bot --level 2 --difficulty 2 --clock 1767225600 --frames 20000 --dump " + (dir / name).string()), 0);
    const std::string a = slurp(dir / "a.json"), b = slurp(dir / "b.json");
    EXPECT_TRUE(has(a, "\"result\": \"win\"") || has(a, "\"result\": \"loss\"")) << a;
    // The battle outlasts the first timed reward (70 s), which the player collects.
    EXPECT_EQ(valueOf(a, "rewards"), "1") << a;
    EXPECT_EQ(valueOf(a, "iReward"), "1") << a;
    EXPECT_EQ(a, b);
}

TEST_F(BotTest, FromAFreshInstallItWalksTheMenusAndFollowsTheShopsLessons) {
    // Two runs on one data folder, each from the title: the first battle, then the menus lead to
    // the second level, the gun shop's lesson buys the third gun (8000 of the first win's 10000),
    // the item shop's lesson the first item, and the second battle's lesson the gun arrow.
    const std::string data = " --data-dir " + (dir / "data").string();
    ASSERT_EQ(
        run("--bot --difficulty 1 --clock 1767225600 --frames 20000 --dump " + (dir / "first.json").string() + data),
        0);
    const std::string first = slurp(dir / "first.json");
    EXPECT_TRUE(has(first, "\"result\": \"win\"")) << first;
    EXPECT_EQ(valueOf(first, "iStage"), "0");
    ASSERT_EQ(
        run("--bot --difficulty 1 --clock 1767225600 --frames 20000 --dump " + (dir / "second.json").string() + data),
        0);
    const std::string second = slurp(dir / "second.json");
    EXPECT_EQ(valueOf(second, "iStage"), "1");
    EXPECT_EQ(valueOf(second, "iType"), "1");
    EXPECT_EQ(valueOf(second, "gun_unlock_3"), "true");
    EXPECT_EQ(valueOf(second, "select_gun_0"), "3");
    EXPECT_EQ(valueOf(second, "item_level_1"), "1");
    EXPECT_EQ(valueOf(second, "Teach"), "5");
    EXPECT_TRUE(has(second, "\"result\": \"win\"")) << second;
}

TEST_F(BotTest, ItsDumpsHoldTheBattleWhileItRuns) {
    const std::string mid = (dir / "mid.json").string();
    ASSERT_EQ(run("--bot --level 1 --difficulty 1 --clock 1767225600 --frames 900 --dump " + mid), 0)
        << slurp(dir / "log.txt");
    const std::string dump = slurp(mid);
    EXPECT_TRUE(has(dump, "\"battle\": {")) << dump;
    EXPECT_TRUE(has(dump, "\"enemies\": [")) << dump;
    EXPECT_EQ(valueOf(dump, "result"), "\"none\"") << dump;
}
