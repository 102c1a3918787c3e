// A recording is a headless script (see Script.h) that a running game writes as it goes: every
// input event stamped with the step that handled it, every dialog answer, and a last "end" line.
// Its header comments hold what a replay needs to start from the same place:
//   # holdline-recording 1
//   # version 0.1-abc1234      the game and the commit it was built from
//   # clock 1767225600          the pinned clock at step 0
//   # lang en                   or zh
//   # level 3                   only when the game started straight in a battle ...
//   # difficulty 2              ... of this level and difficulty
//   # setting KEY int|bool|float VALUE   one line per settings key at the start
// Lines are written whole and flushed one by one, so a killed game leaves every event up to the
// kill; a replay drops a last line cut in half.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace engine {

struct RecordingHeader {
    std::string version;
    long long clock = 0;
    std::string lang;
    int level = -1;
    int difficulty = 0;
    std::vector<SettingsEntry> settings;
};

class Recording {
public:
    static std::string headerText(const RecordingHeader& header);
    // Reads the header comments; false when the text is not a recording.
    static bool readHeader(const std::string& text, RecordingHeader& out);
    // The text without a last line that has no line end (what a kill in mid-write leaves).
    static std::string withoutCutLine(const std::string& text);
    // The step of the last event of a parsed recording (its "end" line when it has one).
    static uint64_t lastStep(const std::string& text);
    // Writes the header's settings into the store (a replay starts from the recorded state).
    static void applySettings(const RecordingHeader& header, SettingsStore& store);
};

// Writes a recording while the game runs: installs itself as the director's input reporter
// and the dialog's answer reporter.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Opens `path` and writes the header; false (and a log line) when it cannot.
    bool start(const std::string& path, const RecordingHeader& header);
    // Called after every step (the runner's after-step hook): the step the "end" line names.
    void stepDone(uint64_t step) { lastStep_ = step; }
    // Writes the "end" line at the last step run and stops recording.
    void finish();

private:
    void writeLine(const std::string& line);
    std::FILE* file_ = nullptr;
    uint64_t lastStep_ = 0;
};

}  // namespace engine
