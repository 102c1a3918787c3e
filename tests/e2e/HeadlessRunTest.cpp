// Runs the holdline executable headless with scripts and reads its state dumps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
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

struct RunResult {
    int status;
    Dump dump;
};

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override { dir = support::freshTestFolder("e2e"); }
    void TearDown() override { fs::remove_all(dir); }

    // A headless run on the game's assets whose last state is dumped into end.json.
    RunResult run(const std::string& args, const std::string& script = {}) {
        std::vector<std::string> all = {"--headless", "--assets", HOLDLINE_ASSETS, "--dump",
                                        (dir / "end.json").string()};
        for (const std::string& a : support::words(args)) all.push_back(a);
        if (!script.empty()) {
            std::ofstream(dir / "script.txt") << script;
            all.insert(all.end(), {"--script", (dir / "script.txt").string()});
        }
        const support::Outcome o = support::GameProcess(dir / "log.txt").run(all);
        return {o.status, Dump::read(dir / "end.json")};
    }
    fs::path dir;
};

}  // namespace

TEST_F(HeadlessRunTest, LaunchRunsTheTitleThenTheMainMenu) {
    RunResult r = run("--frames 10 --lang en --clock 1767225600");
    ASSERT_EQ(r.status, 0) << slurp(dir / "log.txt");
    EXPECT_EQ(r.dump.scene(), "LoadGame") << r.dump;
    EXPECT_EQ(r.dump.setting("IsFirstLogin"), true) << r.dump;
    r = run("--frames 60 --lang en");
    EXPECT_EQ(r.dump.scene(), "MainMenuScene") << r.dump;
}

TEST_F(HeadlessRunTest, LevelOptionGoesThroughLoadingIntoTheBattle) {
    RunResult r = run("--frames 30 --level 3 --difficulty 2");
    ASSERT_EQ(r.status, 0) << slurp(dir / "log.txt");
    EXPECT_EQ(r.dump.scene(), "Loading") << r.dump;
    r = run("--frames 200 --level 3 --difficulty 2");
    EXPECT_EQ(r.dump.scene(), "Game") << r.dump;
    EXPECT_EQ(r.dump.setting("SelectLevel"), 3) << r.dump;
    EXPECT_EQ(r.dump.setting("GameType"), 2) << r.dump;
    EXPECT_EQ(r.dump.global("iStage"), 3) << r.dump;
    EXPECT_EQ(r.dump.global("iType"), 2) << r.dump;
}

TEST_F(HeadlessRunTest, ScriptDumpsMidRunAndTheBackKeyEndsTheBattle) {
    const std::string mid = (dir / "mid.json").string();
    RunResult r = run("--frames 400 --level 0 --difficulty 1", "# a comment\n150 dump " + mid + "\n200 key back\n");
    ASSERT_EQ(r.status, 0) << slurp(dir / "log.txt");
    const Dump middle = Dump::read(mid);
    EXPECT_EQ(middle.frame(), 150) << middle;
    EXPECT_EQ(middle.scene(), "Game") << middle;
    EXPECT_EQ(r.dump.frame(), 200) << r.dump;  // the back key ended the run there
}

TEST_F(HeadlessRunTest, AScriptedPlayerSweepingTheFieldWinsTheFirstLevel) {
    // Through the first-battle tutorial, then the finger held down and swept over the field.
    std::string script =
        "150 tap 600 400\n160 tap 600 400\n170 tap 600 400\n180 tap 600 400\n190 tap 600 400\n"
        "200 tap 600 400\n210 touch-begin 60 57\n220 touch-end 480 420\n500 touch-begin 480 400\n";
    for (int f = 510, i = 0; f < 14000; f += 6, ++i) {
        const double a = (15 + 150 * (0.5 + 0.5 * std::sin(i * 0.35))) * M_PI / 180;
        const double r = 200 + 120 * (0.5 + 0.5 * std::sin(i * 0.13));
        script += std::to_string(f) + " touch-move " + std::to_string(static_cast<int>(476 + r * std::cos(a))) + " " +
                  std::to_string(static_cast<int>(22 + r * std::sin(a))) + "\n";
    }
    RunResult r = run("--frames 14000 --level 0 --difficulty 1 --clock 1767225600", script);
    ASSERT_EQ(r.status, 0) << slurp(dir / "log.txt");
    // The run is pinned (clock, script, fixed step): the same battle every time.
    EXPECT_EQ(r.dump.global("iKill"), 77) << r.dump;           // 25 + 26 + 26 enemies on the first level
    EXPECT_EQ(r.dump.global("HP_Player"), 100) << r.dump;      // no enemy reached the post
    EXPECT_EQ(r.dump.setting("level_star_0_0"), 3) << r.dump;  // full health: three stars
    EXPECT_EQ(r.dump.setting("MyGold"), 10305) << r.dump;
    EXPECT_EQ(r.dump.setting("level_unlock_0_1"), true) << r.dump;
    EXPECT_EQ(r.dump.setting("level_star_0_1"), 0) << r.dump;  // the next level opened, not played
    EXPECT_EQ(r.dump.setting("Teach"), 1) << r.dump;           // the first win's gift was paid
}

TEST_F(HeadlessRunTest, TheMenusLeadFromTheTitleIntoTheFirstBattle) {
    // Start, easy, the first level (chosen already), the gun shop's start button.
    const std::string mid = (dir / "shop.json").string();
    RunResult r = run("--frames 240 --lang en",
                      "40 tap 850 153\n60 tap 176 338\n80 tap 854 45\n95 dump " + mid + "\n100 tap 854 45\n");
    ASSERT_EQ(r.status, 0) << slurp(dir / "log.txt");
    const Dump shop = Dump::read(mid);
    EXPECT_EQ(shop.scene(), "ShopScene2") << shop;
    EXPECT_EQ(shop.setting("GameType"), 1) << shop;
    EXPECT_EQ(shop.setting("SelectLevel"), 0) << shop;
    EXPECT_EQ(r.dump.scene(), "Game") << r.dump;
    EXPECT_EQ(r.dump.global("iType"), 1) << r.dump;
}

TEST_F(HeadlessRunTest, BadOptionsAndBadScriptsAreRefused) {
    EXPECT_NE(run("--frames lots").status, 0);
    EXPECT_NE(run("--level 99").status, 0);
    EXPECT_NE(run("--frames 5", "10 teleport 1 2\n").status, 0);
}

TEST_F(HeadlessRunTest, AOneTapScriptSitsBehindTheTutorialUnlessTheRunStartsAsAVeteran) {
    // Every headless run is a first install: the first battle opens on its first lesson, which
    // holds the battle until a tap; one tap moves to the next lesson, which holds it again.
    const std::string oneTap = "150 tap 600 400\n";
    RunResult first = run("--frames 1500 --level 0 --difficulty 1 --clock 1767225600", oneTap);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.dump.global("bGameEnd"), true);
    EXPECT_EQ(first.dump.global("iRound"), 0);
    RunResult veteran = run("--frames 1500 --level 0 --difficulty 1 --clock 1767225600 --veteran", oneTap);
    ASSERT_EQ(veteran.status, 0);
    EXPECT_EQ(veteran.dump.global("bGameEnd"), false);
    EXPECT_EQ(veteran.dump.global("iRound"), 1) << "the first wave came";
    EXPECT_EQ(veteran.dump.setting("GameTeach"), 5);
    EXPECT_EQ(veteran.dump.setting("Teach"), 5);
    EXPECT_EQ(veteran.dump.setting("MyGold"), 0) << "gold as on a fresh install";
    EXPECT_EQ(veteran.dump.setting("gun_unlock_2"), false);
}
