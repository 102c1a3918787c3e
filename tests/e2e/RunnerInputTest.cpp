// The holdline executable and ./run meeting bad input as a user gives it: wrong values and paths,
// no display, relative paths, a stray assets folder, files that cannot be written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Dump.h"
#include "support/Files.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using support::Dump;
using support::has;
using support::Outcome;
using support::slurp;

namespace {

// The test's folder is the run's working directory and holds its log and its TMPDIR, so a relative
// path in the arguments and the same name under `dir` mean one file. The two parameterised suites
// below build on this fixture.
class RunnerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = support::freshTestFolder("runner");
        // Made before any run starts, because inFolder() points TMPDIR at it.
        fs::create_directories(dir / "tmp");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A run in the test folder (relative paths are its), with its own temporary folder and a
    // stuck run stopped after 120 s; the environment as the test sets it on the run it returns.
    support::GameProcess inFolder() const {
        // The log lies beside tmp, not in it: one test demands that tmp is empty after the run.
        support::GameProcess run(dir / "out.txt");
        run.inFolder(dir).env("TMPDIR", (dir / "tmp").string()).timeLimit(120);
        return run;
    }
    Outcome holdline(const std::string& args) const { return inFolder().run(args); }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // run reads it. A parent folder in `name` must exist already, since ofstream makes none.
    void write(const fs::path& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }

    fs::path dir;
};

// Counts newline characters, so text after the last one is not a line: "a\nb" gives 1, and an
// empty string gives 0.
int lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// `name` also becomes part of the gtest name, so it must be unique in the table and made of
// letters and digits.
struct BadOption {
    const char* name;
    const char* args;    // run in the test folder, which holds a file "file" and a folder "folder"
    // Not always the option that was given: --frames in a window must point to --headless, and a
    // bad assets folder must name the file it lacks.
    const char* option;  // the option the message names
};
// Printed by name, so test lists and failures show the case instead of its bytes.
void PrintTo(const BadOption& c, std::ostream* os) { *os << c.name; }

// The limits are tried just outside where that matters: 253402300800 is the first second of the
// year 10000 in UTC, and the twenty nines of the first case exceed even an unsigned 64-bit
// integer.
const BadOption kBadOptions[] = {
    {"FramesPastTheLargestInteger", "--headless --frames 99999999999999999999", "--frames"},
    {"FramesBelowZero", "--headless --frames -1", "--frames"},
    {"FramesNotANumber", "--headless --frames lots", "--frames"},
    {"EveryZero", "--headless --screenshot shots --every 0", "--every"},
    {"ClockPastTheYear9999", "--headless --clock 253402300800", "--clock"},
    {"ClockBeforeTheEpoch", "--headless --clock -5", "--clock"},
    {"LevelOutOfRange", "--headless --level 36", "--level"},
    {"DifficultyOutOfRange", "--headless --level 3 --difficulty 4", "--difficulty"},
    {"UnknownLanguage", "--headless --lang fr", "--lang"},
    {"ValueMissing", "--headless --dump", "--dump"},
    {"ScriptIsAFolder", "--headless --script folder", "--script"},
    {"ScriptMissing", "--headless --script nowhere.txt", "--script"},
    {"ScreenshotIsAFile", "--headless --screenshot file", "--screenshot"},
    {"ScreenshotCannotBeMade", "--headless --screenshot file/shots", "--screenshot"},
    {"WindowScreenshotIsAFile", "--screenshot file", "--screenshot"},
    {"DumpIsAFolder", "--headless --dump folder", "--dump"},
    {"DumpInAMissingFolder", "--headless --dump nowhere/state.json", "--dump"},
    {"DataDirIsAFile", "--headless --data-dir file", "--data-dir"},
    {"AssetsWithoutTheCoreFiles", "--headless --assets folder", "GamePhoto1.plist"},
    {"FramesInTheWindow", "--frames 10", "--headless"},
    {"UnknownOption", "--speed 3", "--speed"},
    {"AnOptionGivenTwice", "--headless --frames 5 --frames 6", "--frames"},
    {"ReplayWithALevel", "--replay file --level 3", "--level"},
    {"ReplayWithADifficulty", "--replay file --difficulty 2", "--difficulty"},
    {"ReplayWithADataFolder", "--replay file --data-dir folder", "--data-dir"},
    {"FullscreenHeadless", "--headless --fullscreen", "--fullscreen"},
    {"SdlEventsHeadless", "--headless --sdl-events file", "--sdl-events"},
    // Found before a window opens: "x" is no step.
    {"SdlEventsFileWithABadLine", "--sdl-events file", "line 1"},
};

class BadOptionTest : public RunnerInputTest, public ::testing::WithParamInterface<BadOption> {};

}  // namespace

TEST_P(BadOptionTest, EndsWithOneLineNamingTheProblemAndStatus2) {
    // One file serves several cases: a path where a folder is wanted, a parent under which
    // "file/shots" cannot be made, and an event file whose first line does not parse.
    write("file", "x");
    fs::create_directories(dir / "folder");
    const Outcome o = holdline(GetParam().args);
    // Status 2 means the command line was refused; a run that fails later, as in FailedWriteTest,
    // ends with 1.
    EXPECT_EQ(o.status, 2) << o.output;
    // Exactly one newline in the whole output: the message has to end its line, and no usage text
    // or second complaint may go with it.
    EXPECT_EQ(lines(o.output), 1) << o.output;
    EXPECT_TRUE(has(o.output, GetParam().option)) << o.output;
}

INSTANTIATE_TEST_SUITE_P(Runner, BadOptionTest, ::testing::ValuesIn(kBadOptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerInputTest, AWindowWithoutADisplayEndsAtOnceNamingHeadless) {
    // Any of the three variables can lead SDL to a video driver, so one left over from the
    // caller's environment could let the window open.
    const Outcome o = inFolder()
                          .env("DISPLAY", std::nullopt)
                          .env("WAYLAND_DISPLAY", std::nullopt)
                          .env("SDL_VIDEODRIVER", std::nullopt)
                          .run("--level 3 --difficulty 1 --lang en");
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_TRUE(has(o.output, "--headless")) << o.output;
}

TEST_F(RunnerInputTest, RunTakesRelativePathsFromTheCallersFolder) {
    // Three relative paths are tried at once: the script itself, the dump named inside it and the
    // final dump.
    write("s.txt", "3 dump mid.json\n");
    const Outcome o = inFolder()
                          .program(HOLDLINE_SOURCE "/run")
                          .env("HOLDLINE_BINARY", HOLDLINE_EXE)
                          .run("--headless --frames 5 --script s.txt --dump end.json");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(Dump::read(dir / "mid.json").frame(), 3);
    EXPECT_EQ(Dump::read(dir / "end.json").frame(), 5);
}

TEST_F(RunnerInputTest, AnAssetsFolderInTheCurrentFolderDoesNotReplaceTheGamesOwn) {
    fs::create_directories(dir / "assets" / "fonts");
    // The stray font map names a font that does not exist, so a run that took this folder for its
    // assets would have something to complain about. No --assets is given here, which leaves the
    // game to find its own.
    write("assets/fonts/fontmap.txt", "default nothing.ttf\n");
    const Outcome o = holdline("--headless --frames 30 --lang en --dump end.json");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_FALSE(has(o.output, (dir / "assets").string())) << o.output;
    EXPECT_FALSE(has(o.output, "cannot")) << o.output;
    // The same run with the game's own assets named reaches the same scene with the same nodes.
    ASSERT_EQ(
        holdline(std::string("--headless --frames 30 --lang en --dump own.json --assets ") + HOLDLINE_ASSETS).status,
        0);
    // Compares only the node tree and the scene name; differences elsewhere in the two dumps do
    // not count.
    auto sceneAndNodes = [](const Dump& dump) {
        if (dump.at("/nodes").is_null() || dump.scene().empty()) return std::string("no dump");
        return dump.at("/nodes").dump() + " " + dump.scene();
    };
    EXPECT_EQ(sceneAndNodes(Dump::read(dir / "end.json")), sceneAndNodes(Dump::read(dir / "own.json")));
}

TEST_F(RunnerInputTest, AHeadlessRunRemovesItsTemporaryDataFolder) {
    const Outcome o = holdline("--headless --frames 5 --dump end.json");
    ASSERT_EQ(o.status, 0) << o.output;
    ASSERT_EQ(Dump::read(dir / "end.json").setting("IsFirstLogin"), true);  // the store was used
    // Without --data-dir the settings went into a folder under TMPDIR, so anything left here was
    // left by the run.
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    // A folder named with --data-dir is the caller's and stays, with the settings in it.
    ASSERT_EQ(holdline("--headless --frames 5 --data-dir saves").status, 0);
    // The test never makes "saves": the run has to create the folder as well as keep it.
    EXPECT_TRUE(fs::exists(dir / "saves" / "settings.sqlite"));
}

// Runs SQL on a store file as another program (or another version of the game) would.
void editStore(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Runs the statements in order and stops at the first that fails. The error text belongs to
    // the connection, so it is read before the close.
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closing the last connection also brings a write-ahead log back into the main file, which
    // matters to callers that go on to read that file's bytes.
    sqlite3_close(db);
}

// Looks at the names directly in `folder`, not in its subfolders.
bool anythingSetAside(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (has(e.path().filename().string(), "damaged")) return true;
    return false;
}

TEST_F(RunnerInputTest, ThePlayersGoldSurvivesAStoreFromANewerVersion) {
    // This run creates the store and its MyGold row; the UPDATE below would change nothing without
    // that row.
    ASSERT_EQ(holdline("--headless --frames 5 --data-dir saves").status, 0);
    const fs::path store = dir / "saves" / "settings.sqlite";
    editStore(store, "UPDATE settings SET value = 4321 WHERE key = 'MyGold'; PRAGMA user_version = 2;");
    // Taken after the edit, so it already holds the 4321 and the raised version number.
    const std::string before = slurp(store);
    const Outcome o = holdline("--headless --frames 60 --data-dir saves --dump end.json");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(Dump::read(dir / "end.json").setting("MyGold"), 4321);
    // Reading the gold is not enough: 60 frames of play must neither convert the newer store nor
    // write to it.
    EXPECT_EQ(slurp(store), before);
    EXPECT_FALSE(anythingSetAside(dir / "saves"));
}

TEST_F(RunnerInputTest, ThePlayersGoldSurvivesARowOfAnUnknownType) {
    ASSERT_EQ(holdline("--headless --frames 5 --data-dir saves").status, 0);
    const fs::path store = dir / "saves" / "settings.sqlite";
    // The INSERT names no columns and relies on their order: key, type, value. Here 'colour' is
    // the type the game does not know.
    editStore(store,
              "UPDATE settings SET value = 4321 WHERE key = 'MyGold';"
              "INSERT INTO settings VALUES('Skin', 'colour', '#ff8800');");
    const Outcome o = holdline("--headless --frames 60 --data-dir saves --dump end.json");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(Dump::read(dir / "end.json").setting("MyGold"), 4321);
    EXPECT_FALSE(anythingSetAside(dir / "saves"));
    // Searches the raw file, since the game's own reader cannot return this row; SQLite keeps
    // short text unencoded in its pages.
    EXPECT_TRUE(has(slurp(store), "#ff8800"));  // the row this version cannot read is still there
}

struct FailedWrite {
    const char* name;
    const char* args;
    const char* script;
    // SDL's offscreen driver draws without a display, so the cases that keep this default fail for
    // their path and not for want of a screen.
    const char* videoDriver = "offscreen";
};
void PrintTo(const FailedWrite& c, std::ostream* os) { *os << c.name; }

// /dev/full opens normally and refuses the data with "no space left", so that failure appears only
// on writing. The script cases fail at frame 3 of 5: "--dump folder" as an option is refused with
// status 2, but the same target inside a script ends the run with 1.
const FailedWrite kFailedWrites[] = {
    {"FinalDumpOnAFullDisk", "--dump /dev/full", ""},
    {"ScriptDumpIntoAFolder", "", "3 dump folder\n"},
    {"ScriptScreenshotInAMissingFolder", "", "3 screenshot nowhere/s.png\n"},
    {"ScreenshotsWithNothingToDrawThem", "--screenshot shots", "", "none-such"},
};

class FailedWriteTest : public RunnerInputTest, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(FailedWriteTest, FailsTheRun) {
    fs::create_directories(dir / "folder");
    // Written for every case, since the command line always names it; an empty script asks for
    // nothing.
    write("s.txt", GetParam().script);
    const Outcome o = inFolder()
                          .env("SDL_VIDEODRIVER", GetParam().videoDriver)
                          .run(std::string("--headless --frames 5 --script s.txt ") + GetParam().args);
    EXPECT_EQ(o.status, 1) << o.output;
}

INSTANTIATE_TEST_SUITE_P(Runner, FailedWriteTest, ::testing::ValuesIn(kFailedWrites),
                         [](const auto& info) { return std::string(info.param.name); });
