// The command line of the holdline executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    uint64_t frames = 600;
    std::string script;
    std::string dump;
    std::string screenshotDir;
    uint64_t every = 0;
    std::string dataDir;
    std::string assets;
    std::string lang;
    bool clockPinned = false;
    long long clock = 0;
    int level = -1;      // start straight in a battle of this level (0..35)
    int difficulty = 0;  // with --level: 1 easy, 2 hard, 3 nightmare
    bool fullscreen = false;
    bool help = false;
    bool version = false;
    // Recording, replay and the built-in player.
    std::string record;      // write a recording of the run to this file
    std::string replay;      // play this recording back headless
    uint64_t dumpEvery = 0;  // with dumpDir: a state dump every N steps
    std::string dumpDir;
    std::string sdlEvents;  // window: push the SDL events of this file at their steps
    bool bot = false;       // headless: the built-in player plays
};

// Parses argv and checks every value and path; on the first problem returns false with one line
// that names the option in `error` (the caller exits with status 2).
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
// The text of --help.
std::string usageText();
// One option as --help and the man page describe it.
struct OptionHelp {
    std::string name;
    std::string value;  // the placeholder of its value, empty for a flag
    bool headlessOnly;
    std::string help;
};
// Every option in the order of --help, from the same table the parser reads.
std::vector<OptionHelp> optionHelp();
// The files a resource folder must hold for the game to start; empty when `dir` has them all,
// else one line naming what is missing.
std::string missingCoreResources(const std::string& dir);
