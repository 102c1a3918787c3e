// The holdline executable on data folders where progress cannot be saved: a read-only folder,
// a full disk at the start and during play, a folder or /dev/null where the settings file
// belongs, and folders for dumps and screenshots that take no file. What a readable store
// holds is read and shown, the player reads why nothing is saved, and a headless run fails.
//
// Read-only folders and full disks are small tmpfs mounts in a mount namespace of this test
// process alone (so they vanish with it); where mounting is not allowed those cases are skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "support/Dump.h"
#include "support/DumpPipe.h"
#include "support/Files.h"
#include "support/GameProcess.h"
#include "support/ProcessReset.h"

namespace fs = std::filesystem;
using support::Dump;
using support::DumpPipe;
using support::has;
using support::Outcome;
using support::slurp;

namespace {

// The tenth of February 2026: a day whose discount draw changes the store.
constexpr const char* kClock = "1770681600";

// A mount namespace for this process, made once; empty when made, else why not.
std::string privateMounts() {
    static const std::string problem = [] {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("private mounts: ") + std::strerror(errno);
        return std::string();
    }();
    return problem;
}

// Fills the file system of `dir` until not one more byte fits.
void fillDisk(const fs::path& dir) {
    const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

class SavesUnderBadConditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        processReset.setUp();
        dir = support::freshTestFolder("bad");
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        processReset.tearDown();
        for (auto it = mounted.rbegin(); it != mounted.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
        fs::remove_all(dir);
    }

    // Mounts a tmpfs of `kb` KiB on dir/data; false (the test then skips) where that is not allowed.
    bool smallDisk(int kb) {
        const std::string problem = privateMounts();
        std::string why = problem;
        if (why.empty() &&
            ::mount("tmpfs", (dir / "data").c_str(), "tmpfs", 0, ("size=" + std::to_string(kb) + "k").c_str()) != 0)
            why = std::string("mount: ") + std::strerror(errno);
        if (!why.empty()) {
            skipped = "mounting a small tmpfs is not allowed here (" + why + ")";
            return false;
        }
        mounted.push_back((dir / "data").string());
        return true;
    }
    void readOnly(const fs::path& mountPoint) {
        ASSERT_EQ(::mount("none", mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

    // A player's store in dir/data: gold, a won first level with three stars, the tutorial done.
    void writePlayersStore() {
        auto& s = engine::SettingsStore::getInstance();
        s.resetForTests();
        ASSERT_TRUE(s.open((dir / "data").string()));
        s.setBoolForKey("IsFirstLogin", true);
        s.setIntegerForKey("Teach", 5);
        s.setIntegerForKey("MyGold", 424242);
        s.setIntegerForKey("level_star_0_0", 3);
        s.setBoolForKey("level_unlock_0_1", true);
        s.close();
        s.resetForTests();
    }

    // Runs the game headless on dir/data, in English unless told, with its output in dir/log.txt.
    Outcome run(const std::vector<std::string>& args, const char* lang = "en") {
        std::vector<std::string> all = {"--headless", "--assets", HOLDLINE_ASSETS, "--lang", lang, "--clock", kClock};
        all.insert(all.end(), args.begin(), args.end());
        return game().run(all);
    }
    support::GameProcess game() const { return support::GameProcess(dir / "log.txt"); }

    fs::path dir;
    std::vector<std::string> mounted;
    std::string skipped;
    support::ProcessReset processReset{support::kSettings};
};

// The store's values as another launch would read them.
int storedInt(const fs::path& folder, const char* key) {
    auto& s = engine::SettingsStore::getInstance();
    s.resetForTests();
    s.open(folder.string());
    const int value = s.getIntegerForKey(key);
    s.resetForTests();
    return value;
}

}  // namespace

// ---- progress that cannot be saved from the start ------------------------------------------

struct Unsavable {
    const char* name;
    bool needsMount;
    const char* reason;    // what the player reads after "Progress could not be saved: "
    bool storeIsReadable;  // a player's store is there to be read
    const char* zh;        // the whole line a Chinese player reads
};
void PrintTo(const Unsavable& c, std::ostream* os) { *os << c.name; }

class UnsavableFolderTest : public SavesUnderBadConditionsTest, public ::testing::WithParamInterface<Unsavable> {};

TEST_P(UnsavableFolderTest, ReadsWhatIsThereTellsThePlayerAndFailsTheRun) {
    const Unsavable& c = GetParam();
    const fs::path data = dir / "data", file = data / "settings.sqlite";
    if (c.needsMount && !smallDisk(256)) GTEST_SKIP() << skipped;
    const std::string name = c.name;
    if (c.storeIsReadable) writePlayersStore();
    if (name == "ReadOnlyFolder") readOnly(data);
    if (name == "FullDiskAtStart") fillDisk(data);
    if (name == "FolderInPlaceOfTheFile") fs::create_directories(file / "inside");
    if (name == "LinkToDevNull") fs::create_symlink("/dev/null", file);
    const std::string before = fs::is_regular_file(file) ? slurp(file) : "";

    const Outcome o = run({"--frames", "60", "--data-dir", data.string(), "--dump", (dir / "end.json").string()});
    const Dump end = Dump::read(dir / "end.json");
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_TRUE(has(o.output, "holdline: progress could not be saved in " + data.string() + ": " + c.reason))
        << o.output;
    EXPECT_TRUE(end.shows(std::string("Progress could not be saved: ") + c.reason)) << end;
    if (c.storeIsReadable) {
        EXPECT_EQ(end.setting("MyGold"), 424242) << "the player's progress is shown, not defaults";
        EXPECT_EQ(end.setting("level_star_0_0"), 3) << end;
        EXPECT_EQ(slurp(file), before) << "the store keeps every byte";
    }
    if (name == "FolderInPlaceOfTheFile") {
        EXPECT_TRUE(fs::is_directory(file / "inside"));
    }
    if (name == "LinkToDevNull") {
        EXPECT_EQ(fs::read_symlink(file), "/dev/null");
    }
    // The same folder on a Chinese device: the line reads in Chinese, the printed line stays.
    const Outcome zh =
        run({"--frames", "60", "--data-dir", data.string(), "--dump", (dir / "end-zh.json").string()}, "zh");
    EXPECT_EQ(zh.status, 1) << zh.output;
    EXPECT_TRUE(has(zh.output, "holdline: progress could not be saved in " + data.string() + ": " + c.reason))
        << zh.output;
    const Dump endZh = Dump::read(dir / "end-zh.json");
    ASSERT_TRUE(endZh.valid()) << zh.output;
    EXPECT_TRUE(endZh.shows(c.zh)) << endZh;
    EXPECT_FALSE(endZh.showsPart("Progress could not be saved")) << endZh;
    // Every line the run printed takes the one form.
    std::istringstream lines(o.output);
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("holdline: ", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(Saves, UnsavableFolderTest,
                         ::testing::Values(Unsavable{"ReadOnlyFolder", true, "the folder is read-only", true,
                                                     "无法保存进度：文件夹是只读的"},
                                           Unsavable{"FullDiskAtStart", true, "the disk is full", true,
                                                     "无法保存进度：磁盘已满"},
                                           Unsavable{"FolderInPlaceOfTheFile", false, "settings.sqlite is a folder",
                                                     false, "无法保存进度：设置文件的位置上是一个文件夹"},
                                           Unsavable{"LinkToDevNull", false, "settings.sqlite is not a file", false,
                                                     "无法保存进度：设置文件的位置上不是文件"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavesUnderBadConditionsTest, ARunWithNothingToSaveOnAReadOnlyStoreEndsWell) {
    if (!smallDisk(256)) GTEST_SKIP() << skipped;
    writePlayersStore();
    // A first run on the writable disk draws the day's discount and saves it.
    ASSERT_EQ(run({"--frames", "5", "--data-dir", (dir / "data").string()}).status, 0);
    readOnly(dir / "data");
    // The same day again: the run changes nothing, so nothing was lost.
    const Outcome o = run({"--frames", "5", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(o.status, 0) << o.output;
}

// ---- a disk that fills up during play --------------------------------------------------------

TEST_F(SavesUnderBadConditionsTest, AFullDiskDuringPlayIsShownAndTheChangesAreSavedWhenSpaceReturns) {
    if (!smallDisk(512)) GTEST_SKIP() << skipped;
    // The game writes its script's dumps into named pipes: it waits at each of those frames until
    // the test reads, so the test changes the disk between two known frames.
    DumpPipe started(dir / "started.pipe"), full(dir / "full.pipe"), failed(dir / "failed.pipe"),
        back(dir / "back.pipe"), later(dir / "later.pipe");
    // A first install: the first-run settings wait in memory until the game goes to the
    // background, and the disk fills up between frames 20 and 25, before that.
    std::ofstream(dir / "script.txt") << "20 dump " << (dir / "started.pipe").string() << "\n"
                                      << "25 dump " << (dir / "full.pipe").string() << "\n"
                                      << "30 background\n31 foreground\n"
                                      << "40 dump " << (dir / "failed.pipe").string() << "\n"
                                      << "100 dump " << (dir / "back.pipe").string() << "\n"
                                      << "110 dump " << (dir / "later.pipe").string() << "\n";
    const pid_t game =
        this->game().start({"--headless", "--assets", HOLDLINE_ASSETS, "--lang", "en", "--clock", kClock, "--frames",
                            "120", "--data-dir", (dir / "data").string(), "--script", (dir / "script.txt").string()});
    ASSERT_FALSE(started.read(game).empty()) << slurp(dir / "log.txt");
    fillDisk(dir / "data");
    ASSERT_FALSE(full.read(game).empty()) << slurp(dir / "log.txt");
    const Dump whileFull = Dump::parse(failed.read(game));
    ASSERT_FALSE(whileFull.text().empty()) << slurp(dir / "log.txt");
    EXPECT_TRUE(whileFull.shows("Progress could not be saved: the disk is full")) << whileFull;

    // Space comes back; the game flushes nothing more, yet the kept changes reach the disk.
    fs::remove(dir / "data" / "filler");
    bool saved = false;
    for (int tries = 0; tries < 600 && !saved; ++tries) {
        saved = storedInt(dir / "data", "IsFirstLogin") == 1;
        if (!saved) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(saved) << "the first-run settings were written once there was room";
    // The game waited at frame 100 meanwhile; the frames after it take the notice away.
    ASSERT_FALSE(back.read(game).empty());
    const Dump afterwards = Dump::parse(later.read(game));
    ASSERT_TRUE(afterwards.valid()) << slurp(dir / "log.txt");
    EXPECT_FALSE(afterwards.shows("Progress could not be saved: the disk is full")) << afterwards;
    const Outcome o = this->game().wait(game);
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_TRUE(has(o.output, "flush failed: the disk is full")) << o.output;
}

// ---- folders the run writes into -----------------------------------------------------------

TEST_F(SavesUnderBadConditionsTest, AFolderThatTakesNoFileIsRefusedBeforeTheFirstFrame) {
    if (!smallDisk(256)) GTEST_SKIP() << skipped;
    fs::create_directories(dir / "data" / "shots");
    readOnly(dir / "data");
    const std::string ro = (dir / "data").string();
    struct Case {
        std::vector<std::string> args;
        const char* option;
    };
    const Case cases[] = {
        {{"--dump", ro + "/end.json"}, "--dump"},
        {{"--screenshot", ro + "/shots"}, "--screenshot"},
        {{"--dump-every", "10", "--dump-dir", ro + "/shots"}, "--dump-dir"},
        {{"--record", ro + "/run.rec"}, "--record"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--frames", "600"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 2) << c.option << ": " << o.output;
        EXPECT_TRUE(has(o.output, std::string("holdline: ") + c.option)) << o.output;
    }
}

// ---- stopping a run --------------------------------------------------------------------------

TEST_F(SavesUnderBadConditionsTest, ADrawnHeadlessRunEndsOnSigterm) {
    const pid_t game = this->game().start({"--headless", "--assets", HOLDLINE_ASSETS, "--frames", "1000000000",
                                           "--screenshot", (dir / "shots").string(), "--every", "1000000000"});
    // Once it draws (the line naming the renderer is out), the signal comes.
    bool drawing = false;
    for (int i = 0; i < 600 && !drawing; ++i) {
        drawing = has(slurp(dir / "log.txt"), "drawn offscreen");
        if (!drawing) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(drawing) << slurp(dir / "log.txt");
    ::kill(game, SIGTERM);
    int raw = 0;
    bool ended = false;
    for (int i = 0; i < 600 && !ended; ++i) {
        ended = ::waitpid(game, &raw, WNOHANG) == game;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ended) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &raw, 0);
    }
    EXPECT_TRUE(ended) << "the run went on after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGTERM);
}
