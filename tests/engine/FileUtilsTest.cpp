// FileUtils: resource root, whole-file reads and the data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "StorageTestSupport.h"
#include "engine/storage/FileUtils.h"

using engine::FileUtils;
using enginetest::LogCapture;
using enginetest::TempDir;

namespace {

// Points the shared FileUtils at a temporary directory for each test and puts its settings back
// afterwards, because the same instance serves the other tests in the process.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = files().resourceRoot();
        files().setResourceRoot(dir.path());
    }
    void TearDown() override {
        files().setResourceRoot(previousRoot);
        // A data directory chosen by one test would otherwise still be in force in the next.
        files().setDataDirectory("");
    }
    static FileUtils& files() { return FileUtils::getInstance(); }

    TempDir dir;
    std::string previousRoot;
};

TEST_F(FileUtilsTest, RelativeNamesGoUnderTheRootAndAbsoluteOnesStay) {
    EXPECT_EQ(files().fullPathForFilename("music/mu_win.mp3"), dir.path() + "/music/mu_win.mp3");
    std::string elsewhere = (std::filesystem::temp_directory_path() / "elsewhere.png").string();
    EXPECT_EQ(files().fullPathForFilename(elsewhere), elsewhere);
    // A root given with a trailing slash must not put a double slash into the joined path.
    files().setResourceRoot(dir.path() + "/");
    EXPECT_EQ(files().fullPathForFilename("a.png"), dir.path() + "/a.png");
}

// Uses no fixture, because the fixture replaces the root this test wants to see. It relies on the
// fixture's TearDown having restored the root if those tests ran earlier in the same process.
TEST(FileUtilsDefaultTest, TheRootIsAssetsUntilSet) {
    EXPECT_EQ(FileUtils::getInstance().resourceRoot(), "assets");
    const std::string full = FileUtils::getInstance().fullPathForFilename("ElementShap.plist");
    EXPECT_EQ(full, (std::filesystem::current_path() / "assets" / "ElementShap.plist").string());
    // A full path given back stays the same file (loaders may be handed either form).
    EXPECT_EQ(FileUtils::getInstance().fullPathForFilename(full), full);
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
    // The length is given because building from the bare literal would stop at the embedded nul.
    // The 24 bytes are 23 written characters and the literal's own terminating nul.
    std::string bytes("line1\r\nline2\0after nul\xff", 24);
    std::filesystem::create_directories(dir.file("localinfo"));
    enginetest::writeBytes(dir.file("localinfo/text.txt"), bytes);
    LogCapture log;
    EXPECT_TRUE(files().isFileExist("localinfo/text.txt"));
    EXPECT_EQ(files().getStringFromFile("localinfo/text.txt"), bytes);
    std::vector<uint8_t> data = files().getDataFromFile("localinfo/text.txt");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileUtilsTest, AMissingFileReadsEmptyWithOneLogLine) {
    std::filesystem::create_directories(dir.file("a_folder"));
    // A folder exists on disk but is not a readable file, so it must be treated like a name that
    // is absent.
    for (const char* name : {"nothing.png", "a_folder", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files().isFileExist(name));
        {
            // Each read gets its own capture, so one line is required from both calls and not just
            // two in total.
            LogCapture log;
            EXPECT_TRUE(files().getStringFromFile(name).empty());
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(name), std::string::npos);
        }
        {
            LogCapture log;
            EXPECT_TRUE(files().getDataFromFile(name).empty());
            EXPECT_EQ(log.lines.size(), 1u);
        }
    }
}

TEST_F(FileUtilsTest, AnEmptyFileIsReadWithoutComplaint) {
    enginetest::writeBytes(dir.file("empty.txt"), "");
    LogCapture log;
    EXPECT_TRUE(files().isFileExist("empty.txt"));
    EXPECT_TRUE(files().getStringFromFile("empty.txt").empty());
    // Empty content alone looks the same as a failed read; the silent log is what tells them
    // apart.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileUtilsTest, TheDataDirectoryFollowsXdgThenHomeAndIsCreated) {
    // The values are copied into strings because the pointers from getenv may no longer hold after
    // setenv. A variable that was unset is kept as an empty string.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
    // Drops any directory chosen so far, so that the next call works it out from the environment
    // as it is now.
    files().setDataDirectory("");
    EXPECT_EQ(files().dataDirectory(), dir.file("xdg") + "/holdline");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("xdg/holdline")));

    // An empty variable counts as unset, so the lookup moves on to HOME and adds .local/share
    // itself.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", dir.file("home").c_str(), 1);
    files().setDataDirectory("");
    EXPECT_EQ(files().dataDirectory(), dir.file("home") + "/.local/share/holdline");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("home/.local/share/holdline")));

    files().setDataDirectory(dir.file("chosen"));  // --data-dir wins over both
    EXPECT_EQ(files().dataDirectory(), dir.file("chosen"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("chosen")));

    // An empty saved value is restored by unsetting the variable, which brings back the unset
    // state.
    savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    savedHome.empty() ? unsetenv("HOME") : setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(FileUtilsTest, EachTemporaryDataDirectoryIsFreshAndPrivate) {
    std::string a = files().makeTemporaryDataDirectory();
    std::string b = files().makeTemporaryDataDirectory();
    EXPECT_NE(a, b);
    // Making a temporary directory also selects it, so the latest one is in use.
    EXPECT_EQ(files().dataDirectory(), b);
    for (const std::string& d : {a, b}) {
        struct stat st {};
        ASSERT_EQ(stat(d.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The mask covers the group and other permission bits: mode 0700 leaves 0, while 0755
        // would leave 055.
        EXPECT_EQ(st.st_mode & 077, 0u);  // no one else can read the player's settings
        EXPECT_TRUE(std::filesystem::is_empty(d));
        std::filesystem::remove_all(d);
    }
}

}  // namespace
