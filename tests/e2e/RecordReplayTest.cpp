// Recording and replay through the holdline executable: a windowed session driven by made-up SDL
// events replays headless to the same dumps, replays agree with each other, and a recording a
// kill cut short still replays up to the cut.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "support/Dump.h"
#include "support/Files.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using support::Dump;
using support::has;
using support::slurp;

namespace {

// step number -> dump text, of every step-*.json in a folder
std::map<int, std::string> dumps(const fs::path& dir) {
    std::map<int, std::string> out;
    if (!fs::is_directory(dir)) return out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("step-", 0) == 0) out[std::stoi(name.substr(5))] = slurp(e.path());
    }
    return out;
}

// Every settings key of the file in `dir`, as "key=value" lines.
std::string settingsOf(const fs::path& dir) {
    auto& store = engine::SettingsStore::getInstance();
    store.open(dir.string());
    std::string out;
    for (const auto& e : store.entries()) out += e.key + "=" + std::to_string(e.value.asDouble()) + "\n";
    store.close();
    return out;
}

class RecordReplayTest : public ::testing::Test {
protected:
    void SetUp() override { dir = support::freshTestFolder("rr"); }
    void TearDown() override { fs::remove_all(dir); }

    // A run on the game's assets with its output in `log`; its exit status.
    int run(const std::string& args, const std::string& log) {
        return support::GameProcess(dir / log).run("--assets " HOLDLINE_ASSETS " " + args).status;
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    fs::path dir;
};

// A battle of the first level: a tap, then the finger held down and swept, lifted, and the back key.
const char* kBattleScript =
    "150 tap 600 400\n160 tap 600 400\n170 tap 600 400\n180 tap 600 400\n"
    "210 touch-begin 60 57\n220 touch-end 480 420\n"
    "300 touch-begin 480 400\n320 touch-move 400.3 380.7\n360 touch-move 560 390\n400 touch-move 520 340 \n"
    "430 background\n450 foreground\n470 touch-end 520 340\n480 tap 480 320\n520 touch-begin 300 300 2\n"
    "560 touch-end 310 330 2\n";

}  // namespace

TEST_F(RecordReplayTest, AWindowedSessionReplaysHeadlessToTheSameDumpAtEverySixtiethStep) {
    // A player who has finished the tutorials and has 20000 gold.
    {
        auto& store = engine::SettingsStore::getInstance();
        ASSERT_TRUE(store.open((dir / "window").string()));
        store.setBoolForKey("IsFirstLogin", true);
        store.setIntegerForKey("Teach", 5);
        store.setIntegerForKey("MyGold", 20000);
        store.close();
    }
    // Window pixels: start, easy, the level's shop, buy the third gun, go; in battle a few
    // taps, the fireball dragged from its button, the finger held and swept, the window minimised
    // and restored (the battle pauses), Esc, and the window closed.
    const fs::path events =
        write("events.txt",
              "40 mouse-down 850 487\n42 mouse-up 850 487\n70 mouse-down 176 302\n72 mouse-up 176 302\n"
              "100 mouse-down 854 595\n102 mouse-up 854 595\n130 mouse-down 268 422\n132 mouse-up 268 422\n"
              "160 mouse-down 854 595\n162 mouse-up 854 595\n"
              "400 mouse-down 600 240\n402 mouse-up 600 240\n420 mouse-down 600 240\n422 mouse-up 600 240\n"
              "440 mouse-down 600 240\n442 mouse-up 600 240\n"
              "480 mouse-down 60 583\n490 mouse-move 300 300\n500 mouse-up 480 220\n"
              "540 mouse-down 480 240\n560 mouse-move 400 260\n600 mouse-move 560 250\n"
              "640 mouse-move 520 300\n700 mouse-up 520 300\n"
              "760 minimize\n820 restore\n960 key escape\n980 quit\n");
    const fs::path recording = dir / "session.rec";
    ASSERT_EQ(run("--lang en --data-dir " + (dir / "window").string() + " --sdl-events " + events.string() +
                      " --record " + recording.string() + " --dump-every 60 --dump-dir " + (dir / "wd").string(),
                  "window.log"),
              0)
        << slurp(dir / "window.log");
    // The replay plays on its own copy of the recorded settings: the player's store stays as it is.
    const std::string windowSettings = settingsOf(dir / "window");
    ASSERT_EQ(
        run("--replay " + recording.string() + " --dump-every 60 --dump-dir " + (dir / "rd").string(), "replay.log"), 0)
        << slurp(dir / "replay.log");

    const auto window = dumps(dir / "wd"), replay = dumps(dir / "rd");
    ASSERT_GE(window.size(), 16u);
    ASSERT_EQ(window.size(), replay.size());
    for (const auto& [step, text] : window) {
        ASSERT_TRUE(replay.count(step)) << "step " << step;
        ASSERT_EQ(text, replay.at(step)) << "first difference at step " << step;
    }
    // The session went where it says: the purchase, the battle, the pause after coming back. A
    // loaded machine may hand an event to a later step than asked, so any dump may show it.
    auto anyDump = [&](auto holds) {
        for (const auto& [step, text] : window) {
            const Dump d = Dump::parse(text);
            EXPECT_TRUE(d.valid()) << "step " << step << ": " << text;
            if (holds(d)) return true;
        }
        return false;
    };
    const std::string rec = slurp(recording);
    EXPECT_TRUE(anyDump([](const Dump& d) { return d.setting("MyGold") == 20000 && d.scene() == "ShopScene2"; }))
        << rec;
    // The price is the day's (the window's clock is the real one), so the purchase shows as the gun owned.
    EXPECT_TRUE(anyDump([](const Dump& d) { return d.setting("gun_unlock_3") == true && d.scene() == "Game"; })) << rec;
    EXPECT_FALSE(anyDump([](const Dump& d) {
        return d.setting("gun_unlock_3") == true && d.setting("MyGold") == 20000;
    })) << rec;
    EXPECT_TRUE(anyDump([](const Dump& d) { return d.scene() == "Game" && d.at("/paused") == false; })) << rec;
    EXPECT_TRUE(anyDump([](const Dump& d) { return d.scene() == "Game" && d.at("/paused") == true; })) << rec;
    EXPECT_TRUE(has(rec, "# clock ")) << rec;
    EXPECT_TRUE(has(rec, " key escape\n")) << rec;
    EXPECT_TRUE(has(rec, " background\n")) << rec;
    EXPECT_EQ(settingsOf(dir / "window"), windowSettings);
}

TEST_F(RecordReplayTest, TwoReplaysOfOneRecordingAgreeAtEveryStep) {
    const fs::path script = write("battle.txt", kBattleScript);
    const fs::path recording = dir / "battle.rec";
    ASSERT_EQ(run("--headless --level 0 --difficulty 1 --frames 700 --script " + script.string() + " --record " +
                      recording.string() + " --dump-every 1 --dump-dir " + (dir / "orig").string(),
                  "record.log"),
              0);
    for (const char* name : {"a", "b"})
        ASSERT_EQ(
            run("--replay " + recording.string() + " --dump-every 1 --dump-dir " + (dir / name).string(), "replay.log"),
            0);
    const auto orig = dumps(dir / "orig"), a = dumps(dir / "a"), b = dumps(dir / "b");
    ASSERT_EQ(orig.size(), 700u);
    ASSERT_EQ(a.size(), 700u);
    ASSERT_EQ(b.size(), 700u);
    for (int step = 1; step <= 700; ++step) {
        ASSERT_EQ(a.at(step), b.at(step)) << "replays differ at step " << step;
        ASSERT_EQ(orig.at(step), a.at(step)) << "the replay differs from the recorded run at step " << step;
    }
    EXPECT_EQ(Dump::parse(orig.at(700)).scene(), "Game") << orig.at(700);
}

TEST_F(RecordReplayTest, ARecordingCutInTheMiddleOfALineReplaysUpToTheCut) {
    const fs::path recording = dir / "battle.rec";
    ASSERT_EQ(
        run("--headless --level 0 --difficulty 1 --frames 700 --script " + write("battle.txt", kBattleScript).string() +
                " --record " + recording.string() + " --dump-every 1 --dump-dir " + (dir / "full").string(),
            "record.log"),
        0);
    std::vector<std::string> lines;
    std::istringstream in(slurp(recording));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Cut inside an event line after the header, as a kill during a write would.
    size_t first = 0;
    while (first < lines.size() && lines[first][0] == '#') ++first;
    ASSERT_LT(first + 4, lines.size());
    std::mt19937 random(20260101);
    const size_t cut = first + 2 + random() % (lines.size() - first - 3);
    std::string text;
    for (size_t i = 0; i < cut; ++i) text += lines[i] + "\n";
    text += lines[cut].substr(0, lines[cut].size() / 2);
    const fs::path cutFile = write("cut.rec", text);
    ASSERT_EQ(run("--replay " + cutFile.string() + " --dump-every 1 --dump-dir " + (dir / "cut").string(), "cut.log"),
              0)
        << slurp(dir / "cut.log");

    const int lastKept = std::stoi(lines[cut - 1]), firstLost = std::stoi(lines[cut]);
    const auto full = dumps(dir / "full"), cutRun = dumps(dir / "cut");
    ASSERT_EQ(cutRun.size(), static_cast<size_t>(lastKept)) << "the cut replay runs to its last whole event";
    for (int step = 1; step < firstLost && step <= lastKept; ++step)
        ASSERT_EQ(full.at(step), cutRun.at(step)) << "step " << step;
}

TEST_F(RecordReplayTest, OptionsThatDoNotGoTogetherAreRefused) {
    const std::string script = write("s.txt", "10 end\n").string();
    struct Case {
        std::string args;
        const char* why;
    };
    const Case cases[] = {
        {"--headless --dump-every 60", "--dump-every without --dump-dir"},
        {"--headless --dump-dir " + (dir / "d").string(), "--dump-dir without --dump-every"},
        {"--headless --dump-every 0 --dump-dir " + (dir / "d").string(), "a dump every 0 steps"},
        {"--replay " + script + " --script " + script, "--replay and --script at once"},
        {"--replay " + (dir / "missing.rec").string(), "a recording that is not there"},
        {"--headless --record " + (dir / "no-such-folder" / "r.rec").string(), "a recording that cannot be written"},
    };
    for (const Case& c : cases) EXPECT_NE(run(c.args, "refused.log"), 0) << c.why;
    EXPECT_EQ(run("--replay " + script, "ok.log"), 0) << slurp(dir / "ok.log");
}

TEST_F(RecordReplayTest, ARecordingNeverWritesTheStoreOfAFolderThePlayerNamed) {
    // The player's store: a lot of gold and a three-star level.
    {
        auto& store = engine::SettingsStore::getInstance();
        ASSERT_TRUE(store.open((dir / "player").string()));
        store.setBoolForKey("IsFirstLogin", true);
        store.setIntegerForKey("MyGold", 424242);
        store.setIntegerForKey("level_star_0_0", 3);
        store.close();
        store.resetForTests();
    }
    const std::string before = slurp(dir / "player" / "settings.sqlite");
    ASSERT_FALSE(before.empty());
    const fs::path recording = write("other.rec",
                                     "# holdline-recording 1\n# setting IsFirstLogin bool 1\n"
                                     "# setting MyGold int 1209\n# setting level_star_0_0 int 0\n10 tap 480 320\n");
    const std::string player = " --data-dir " + (dir / "player").string();
    EXPECT_EQ(run("--headless --frames 20 --script " + recording.string() + player, "script.log"), 2)
        << slurp(dir / "script.log");
    EXPECT_TRUE(has(slurp(dir / "script.log"), "--data-dir")) << slurp(dir / "script.log");
    EXPECT_EQ(run("--replay " + recording.string() + player, "replay.log"), 2) << slurp(dir / "replay.log");
    EXPECT_EQ(slurp(dir / "player" / "settings.sqlite"), before) << "the player's store keeps every byte";
    // Without the folder the recording plays on its own settings.
    ASSERT_EQ(run("--replay " + recording.string() + " --dump " + (dir / "end.json").string(), "ok.log"), 0)
        << slurp(dir / "ok.log");
    EXPECT_EQ(Dump::read(dir / "end.json").setting("MyGold"), 1209);
    EXPECT_EQ(slurp(dir / "player" / "settings.sqlite"), before);
}
