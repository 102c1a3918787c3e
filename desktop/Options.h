// The command line of the holdline executable.
#pragma once

#include <cstdint>
#include <string>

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
    int level = -1;       // start straight in a battle of this level (0..35)
    int difficulty = 0;   // with --level: 1 easy, 2 hard, 3 nightmare
    bool fullscreen = false;
    bool help = false;
};

// Parses argv; on a bad option returns false and says why in `error`.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
// The text of --help.
std::string usageText();
