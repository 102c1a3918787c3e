// The one reset of what a test process holds once: the director, the notification centre, the
// settings store, the game's globals and the loaded text table. Fixtures call it in SetUp and
// TearDown so no test sees what the one before it left; a test that relaunches in its body puts
// back only the parts a new launch would, and keeps the rest (the settings, say).
#pragma once

#include <string>

#include "engine/base/Log.h"

namespace support {

// The parts of a reset; combine them with |.
enum ResetPart : unsigned {
    kScenes = 1,    // the director (no running scene, not paused, no hooks) and no observer of any notification
    kSettings = 2,  // the settings store closed, nothing in memory
    kGlobals = 4,   // the game's globals at their process-start values
    kTexts = 8,     // no text table loaded
    kProcess = kScenes | kSettings | kGlobals | kTexts,  // all of it, as a fresh process has it
};

void resetProcess(unsigned parts = kProcess);

// A log sink that drops every line: tests that do not read the log keep their output short.
void dropLine(const std::string& line);

// The reset of a fixture: setUp() resets `parts` and sends the log to `sink`; tearDown() resets
// them again and puts back the sink that was there before.
class ProcessReset {
public:
    explicit ProcessReset(unsigned parts = kProcess) : parts_(parts) {}
    void setUp(engine::LogSink sink = dropLine);
    void tearDown();

private:
    unsigned parts_;
    engine::LogSink before_;
};

}  // namespace support
