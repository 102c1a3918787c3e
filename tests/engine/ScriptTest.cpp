// The headless runner's script: every kind of line, and lines that are refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/Script.h"

using engine::Script;
using engine::ScriptEvent;
using Kind = ScriptEvent::Kind;

// A tap line becomes two events, a begin on its own frame and an end one frame later, so the 17
// lines that are neither blank nor comment give 18 events. The events come out in frame order, not
// text order: "3 key back" stands fifth in the script and is first in the result. The two lines of
// frame 19 keep the order they were written in. Lines after "17 end" are still parsed.
TEST(ScriptTest, EveryKindOfLineBecomesItsEvents) {
    const std::string text =
        "# a comment\n"
        "\n"
        "5 touch-begin 480 320\n"
        "6 touch-move 500.5 330 2   # second finger\n"
        "7 touch-end 500 330 2\n"
        "8 tap 10 20\n"
        "3 key back\n"
        "10 key menu\n"
        "11 background\n"
        "12 foreground\n"
        "13 dialog ok\n"
        "14 dialog cancel\n"
        "15 dump out/state one.json \n"
        "16 screenshot s.png\n"
        "17 end\n"
        "18 key escape\n"
        "19 key 2\n"
        "19 key q\n"
        "20 wheel -3\n";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(Script::parse(text, events, error)) << error;
    // key and wheel have defaults, so only the rows that press a play key or turn the wheel spell
    // them out.
    struct Expected {
        uint64_t frame;
        Kind kind;
        float x, y;
        int touchId;
        const char* path;
        char key = 0;
        int wheel = 0;
    };
    // The dump path keeps its inner space but loses the trailing one, and the trailing "# second
    // finger" leaves no trace in the event of frame 6. A touch line without a finger id means
    // finger 0.
    const Expected expected[] = {
        {3, Kind::KeyBack, 0, 0, 0, ""},          {5, Kind::TouchBegin, 480, 320, 0, ""},
        {6, Kind::TouchMove, 500.5f, 330, 2, ""}, {7, Kind::TouchEnd, 500, 330, 2, ""},
        {8, Kind::TouchBegin, 10, 20, 0, ""},     {9, Kind::TouchEnd, 10, 20, 0, ""},
        {10, Kind::KeyMenu, 0, 0, 0, ""},         {11, Kind::Background, 0, 0, 0, ""},
        {12, Kind::Foreground, 0, 0, 0, ""},      {13, Kind::DialogOk, 0, 0, 0, ""},
        {14, Kind::DialogCancel, 0, 0, 0, ""},    {15, Kind::Dump, 0, 0, 0, "out/state one.json"},
        {16, Kind::Screenshot, 0, 0, 0, "s.png"}, {17, Kind::End, 0, 0, 0, ""},
        {18, Kind::KeyEscape, 0, 0, 0, ""},       {19, Kind::KeyPress, 0, 0, 0, "", '2'},
        {19, Kind::KeyPress, 0, 0, 0, "", 'q'},   {20, Kind::Wheel, 0, 0, 0, "", 0, -3},
    };
    // This has to stop the test on a mismatch, because the loop below indexes expected by the
    // number of parsed events.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].frame, expected[i].frame);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_FLOAT_EQ(events[i].point.x, expected[i].x);
        EXPECT_FLOAT_EQ(events[i].point.y, expected[i].y);
        EXPECT_EQ(events[i].touchId, expected[i].touchId);
        EXPECT_EQ(events[i].path, expected[i].path);
        EXPECT_EQ(events[i].key, expected[i].key);
        EXPECT_EQ(events[i].wheel, expected[i].wheel);
    }
}

// The bad line follows a good one, so a parser that kept what it had read before the error would
// be caught.
TEST(ScriptTest, ABadLineRefusesTheWholeScriptNamingTheLine) {
    const char* const bad[] = {
        "99999999999999999999 end",  // a frame past the largest integer
        "0 end",                     // frames start at 1
        "five end",
        "5",
        "5 teleport 1 2",
        "5 touch-begin 480",
        "5 touch-begin 480 320 first",  // a finger id that is no number
        "5 touch-begin 480 320 -1",
        "5 touch-begin 480 320 1 2",  // more words than the line takes
        "5 tap 480 320 1",
        "5 key home",
        "5 key Q",  // play keys are written in lower case
        "5 key 4",
        "5 key escape now",
        "5 wheel",
        "5 wheel 0",
        "5 wheel up",
        "5 dialog maybe",
        "5 dump",
        "5 end now",
        "5 background please",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        // One event is put in beforehand: a parser that clears the output would leave 0, and one
        // that appends "1 end" would leave 2.
        std::vector<ScriptEvent> events(1);
        std::string error;
        EXPECT_FALSE(Script::parse(std::string("1 end\n") + line + "\n", events, error));
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
        EXPECT_EQ(events.size(), 1u);  // nothing half-read is handed out
    }
}
