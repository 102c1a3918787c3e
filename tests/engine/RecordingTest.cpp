// The recording a running game writes: each input stamped with the step that handled it, dialog
// answers stamped with the step whose input follows them, a header that reads back, and a file
// a kill cut short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "engine/platform/NativeDialog.h"
#include "engine/platform/headless/Recording.h"
#include "engine/platform/headless/Script.h"
#include "engine/scene/DesignView.h"

using engine::InputEvent;
using engine::Recording;
using engine::RecordingHeader;
using engine::ScriptEvent;
using engine::SettingsEntry;
using engine::SettingType;
using engine::Value;

namespace {

// Reads in binary mode so that line ends stay as written. A file that can't be opened gives an
// empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RecordingTest : public EngineFixture {
protected:
    void TearDown() override {
        // The result is ignored, because only the test that starts a recorder creates the file.
        std::remove(path.c_str());
        EngineFixture::TearDown();
    }
    // A touch at a design point, as a backend queues it (in window pixels).
    void touch(InputEvent::Type type, engine::Vec2 design, int id = 0) {
        engine::Director& d = engine::Director::getInstance();
        // The queue takes window pixels, so a recorded point has been through the conversion to
        // pixels and back to design points.
        d.queueEvent({type, {{id, d.designView()->designToPixel(design)}}});
    }
    // The process id keeps test processes that run side by side from writing to one file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("holdline-rec-" + std::to_string(::getpid()))).string();
};

}  // namespace

TEST_F(RecordingTest, EventsAreStampedWithTheStepThatHandledThemAndParseBackThere) {
    engine::InputRecorder recorder;
    ASSERT_TRUE(recorder.start(path, RecordingHeader{}));
    frames(4);  // steps 1..4
    touch(InputEvent::Type::TouchesBegan, {100.3f, 200.7f}, 2);
    frames(1);  // step 5 handles it
    // The move and the back key wait in the queue together, so step 6 handles both in the order
    // queued. Step 7 finds nothing and leaves no line.
    touch(InputEvent::Type::TouchesMoved, {110, 210}, 2);
    engine::Director::getInstance().queueEvent({InputEvent::Type::KeyBack, {}});
    frames(2);  // step 6
    engine::NativeDialog::show(
        "t", "m", [] {}, [] {});
    // Answering false is recorded as a cancel. It comes before the touch below is handled, so its
    // line must stand ahead of that touch under the same step 8, or a replay would deliver them
    // the other way round.
    EXPECT_TRUE(engine::NativeDialog::answer(false));  // between step 7 and step 8
    touch(InputEvent::Type::TouchesEnded, {110, 210}, 2);
    frames(1);  // step 8
    // The end line is expected to carry this step number.
    recorder.stepDone(8);
    recorder.finish();

    const std::string text = slurp(path);
    // 100.3 * 64 is 6419.2, which rounds to 6419, and 6419 / 64 is 100.296875. Six decimals write
    // any multiple of 1/64 exactly.
    EXPECT_NE(text.find("5 touch-begin 100.296875 200.703125 2\n"), std::string::npos) << text;  // on the 1/64 grid
    EXPECT_NE(text.find("6 touch-move 110.000000 210.000000 2\n6 key back\n"), std::string::npos) << text;
    EXPECT_NE(text.find("8 dialog cancel\n8 touch-end 110.000000 210.000000 2\n8 end\n"), std::string::npos) << text;

    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(engine::Script::parse(text, events, error)) << error;
    // Begin, move, back key, dialog, touch end and end: the header lines in front give no events.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].frame, 5u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::TouchBegin);
    EXPECT_EQ(events[0].touchId, 2);
    // Compared exactly, as a multiple of 1/64 of this size fits a float without loss.
    EXPECT_EQ(events[0].point.x, 100.296875f);
    EXPECT_EQ(events[3].kind, ScriptEvent::Kind::DialogCancel);
    EXPECT_EQ(events[5].kind, ScriptEvent::Kind::End);
    EXPECT_EQ(Recording::lastStep(text), 8u);
}

TEST_F(RecordingTest, TheHeaderReadsBackWithEverySettingsType) {
    RecordingHeader h;
    h.version = "0.1-abc1234";
    h.clock = 1767225600;
    h.lang = "zh";
    h.level = 35;
    h.difficulty = 3;
    // One entry for each kind of value. The last is 0.1f widened to a double, which isn't the
    // double 0.1, so too few digits in the text would lose it.
    h.settings = {{"MyGold", SettingType::Integer, Value(int64_t{123456})},
                  {"IsFirstLogin", SettingType::Bool, Value(true)},
                  {"item_level_1_1", SettingType::Float, Value(double{0.1f})}};
    RecordingHeader back;
    // The setting named Late stands behind an event line. If it were read, four settings would
    // come back.
    ASSERT_TRUE(Recording::readHeader(Recording::headerText(h) + "10 tap 1 2\n# setting Late int 5\n", back));
    EXPECT_EQ(back.version, "0.1-abc1234");
    EXPECT_EQ(back.clock, 1767225600);
    EXPECT_EQ(back.lang, "zh");
    EXPECT_EQ(back.level, 35);
    EXPECT_EQ(back.difficulty, 3);
    ASSERT_EQ(back.settings.size(), 3u);  // the header ends at the first event
    EXPECT_EQ(back.settings[0].value.asInt64(), 123456);
    EXPECT_EQ(back.settings[1].type, SettingType::Bool);
    EXPECT_TRUE(back.settings[1].value.asBool());
    EXPECT_EQ(back.settings[2].value.asFloat(), 0.1f);  // a float comes back to the same bits
    // A comment line alone doesn't make a header, so a script written by hand is told apart from a
    // recording.
    EXPECT_FALSE(Recording::readHeader("# a plain script\n10 tap 1 2\n", back));
}

// Only the line end shows that a line is whole. A cut line such as 2 touch-be goes, and if it was
// the only line nothing is left. Text that ends properly comes back unchanged.
TEST_F(RecordingTest, ALastLineWithoutItsEndIsDropped) {
    struct Case {
        const char* text;
        const char* kept;
    } cases[] = {
        {"1 tap 1 2\n2 touch-be", "1 tap 1 2\n"},
        {"1 tap 1 2\n", "1 tap 1 2\n"},
        {"12 touch-m", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Recording::withoutCutLine(c.text), c.kept) << c.text;
}
