#include "Options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks one option's value and stores it; returns the problem as one line naming the option,
// or "" when the value is good.
using Apply = std::function<std::string(const std::string& name, const std::string& value, Options& o)>;

// One option: its name, the placeholder of its value (empty: a flag), whether only the headless
// runner reads it, its --help line, and its check. A new option is one row of the table below.
struct OptionRow {
    const char* name;
    const char* value;
    bool headlessOnly;
    const char* help;
    Apply apply;
};

// Reads a whole decimal number in [min, max]; anything else (letters, out of range) fails.
bool wholeNumber(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) return false;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0' || n < min || n > max) return false;
    out = n;
    return true;
}

// A file the run reads: it must exist and be a regular, readable file.
std::string readableFile(const std::string& name, const std::string& v) {
    std::error_code ec;
    if (!fs::exists(v, ec)) return name + ": no file \"" + v + "\"";
    if (!fs::is_regular_file(v, ec)) return name + ": \"" + v + "\" is not a file";
    if (!std::ifstream(v, std::ios::binary)) return name + ": cannot read \"" + v + "\"";
    return {};
}

// A file the run writes: not a folder, and its folder must already exist.
std::string writableFile(const std::string& name, const std::string& v) {
    std::error_code ec;
    if (v.empty()) return name + " needs a file name";
    if (fs::is_directory(v, ec)) return name + ": \"" + v + "\" is a folder, not a file";
    const fs::path parent = fs::path(v).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return name + ": no folder \"" + parent.string() + "\" to write \"" + v + "\" in";
    return {};
}

// A folder the run writes into: made when missing; a file in its place or a folder that cannot be
// made is refused before anything starts.
std::string writableFolder(const std::string& name, const std::string& v) {
    std::error_code ec;
    if (v.empty()) return name + " needs a folder";
    if (fs::exists(v, ec) && !fs::is_directory(v, ec)) return name + ": \"" + v + "\" is not a folder";
    fs::create_directories(v, ec);
    if (!fs::is_directory(v, ec)) return name + ": cannot make the folder \"" + v + "\"";
    return {};
}

// A resource folder: it must hold the files the launch reads.
std::string resourceFolder(const std::string& name, const std::string& v) {
    std::error_code ec;
    if (!fs::is_directory(v, ec)) return name + ": no folder \"" + v + "\"";
    const std::string missing = missingCoreResources(v);
    return missing.empty() ? missing : name + ": " + missing;
}

// The kinds of value, each a check that stores into one field of Options.
Apply flag(bool Options::*field) {
    return [field](const std::string&, const std::string&, Options& o) {
        o.*field = true;
        return std::string();
    };
}

template <typename T>
Apply whole(T Options::*field, long long min, long long max) {
    return [=](const std::string& name, const std::string& v, Options& o) {
        long long n = 0;
        if (!wholeNumber(v, min, max, n))
            return name + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                   ", not \"" + v + "\"";
        o.*field = static_cast<T>(n);
        return std::string();
    };
}

Apply path(std::string Options::*field, std::string (*check)(const std::string& name, const std::string& v)) {
    return [=](const std::string& name, const std::string& v, Options& o) {
        o.*field = v;
        return check(name, v);
    };
}

Apply oneOf(std::string Options::*field, std::initializer_list<const char*> choices) {
    const std::vector<std::string> allowed(choices.begin(), choices.end());
    return [=](const std::string& name, const std::string& v, Options& o) {
        o.*field = v;
        if (std::find(allowed.begin(), allowed.end(), v) != allowed.end()) return std::string();
        std::string list;
        for (const std::string& a : allowed) list += (list.empty() ? "" : " or ") + a;
        return name + " takes " + list + ", not \"" + v + "\"";
    };
}

// Both steps of a check: the first one's problem, else the second's.
Apply both(Apply first, Apply second) {
    return [=](const std::string& name, const std::string& v, Options& o) {
        std::string problem = first(name, v, o);
        return problem.empty() ? second(name, v, o) : problem;
    };
}

// The last second of the year 9999 (UTC): later dates show on no calendar the game formats.
constexpr long long kLastClock = 253402300799LL;

// clang-format off
const std::vector<OptionRow>& table() {
    static const std::vector<OptionRow> rows = {
        {"--headless", "", false, "run without a window, fixed 1/60 s steps as fast as possible", flag(&Options::headless)},
        {"--frames", "N", true, "number of steps to run, 0 to 1000000000 (default 600)", whole(&Options::frames, 0, 1000000000)},
        {"--script", "FILE", true, "timed input events, one \"FRAME KIND ARGS\" a line", path(&Options::script, readableFile)},
        {"--dump", "FILE", true, "write the JSON state dump at the end", path(&Options::dump, writableFile)},
        {"--screenshot", "DIR", false, "write PNG screenshots frame-NNNNNN.png into DIR ...", path(&Options::screenshotDir, writableFolder)},
        {"--every", "N", false, "... one every N frames, 1 to 1000000000 (default 60)", whole(&Options::every, 1, 1000000000)},
        {"--data-dir", "DIR", false, "where the settings live (headless default: a fresh temporary folder)", path(&Options::dataDir, writableFolder)},
        {"--assets", "DIR", false, "the resource root (default: the assets beside the game)", path(&Options::assets, resourceFolder)},
        {"--lang", "zh|en", false, "override the device language", oneOf(&Options::lang, {"zh", "en"})},
        {"--clock", "EPOCH", false, "pin the wall clock to EPOCH seconds (0 to the end of 9999); +1 s per 60 steps", both(flag(&Options::clockPinned), whole(&Options::clock, 0, kLastClock))},
        {"--level", "N", false, "start straight in a battle of level N (0..35) ...", whole(&Options::level, 0, 35)},
        {"--difficulty", "D", false, "... on difficulty D (1 easy, 2 hard, 3 nightmare)", whole(&Options::difficulty, 1, 3)},
        {"--fullscreen", "", false, "start the window in fullscreen (F11 toggles)", flag(&Options::fullscreen)},
        {"--record", "FILE", false, "write every input, stamped with its step, to FILE (window and headless)", path(&Options::record, writableFile)},
        {"--replay", "FILE", false, "play a recording back headless, from the clock, language and settings it names", path(&Options::replay, readableFile)},
        {"--dump-every", "N", false, "write a state dump every N steps, 1 to 1000000000 ...", whole(&Options::dumpEvery, 1, 1000000000)},
        {"--dump-dir", "DIR", false, "... into DIR as step-000060.json and so on", path(&Options::dumpDir, writableFolder)},
        {"--sdl-events", "FILE", false, "window: push made-up SDL events (mouse, keys, minimise) at their steps", path(&Options::sdlEvents, readableFile)},
        {"--bot", "", true, "the built-in player plays one battle (menus, shops, battle)", flag(&Options::bot)},
        {"--help", "", false, "show this text", flag(&Options::help)},
        {"--version", "", false, "show the game's version and the versions of the libraries it runs on", flag(&Options::version)},
    };
    return rows;
}
// clang-format on

const OptionRow* find(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const OptionRow& row : table())
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

std::string missingCoreResources(const std::string& dir) {
    // What the launch reads before the first frame: the common sheets, the physics shapes,
    // the text table and the font map.
    static const char* const kCore[] = {"GamePhoto1.plist",           "GamePhoto1.png",
                                        "ElementShap.plist",          "ElementShap1.plist",
                                        "localinfo/Utf8CodeInfo.txt", "fonts/fontmap.txt"};
    std::string missing;
    std::error_code ec;
    for (const char* file : kCore)
        if (!fs::is_regular_file(fs::path(dir) / file, ec)) missing += std::string(missing.empty() ? "" : ", ") + file;
    return missing.empty() ? missing : "\"" + dir + "\" lacks the game's " + missing;
}

std::string usageText() {
    std::string text =
        "Usage: holdline [options]\n"
        "Holdline, a 2D defence shooter. Without options it opens a window.\n"
        "Options marked headless need --headless.\n\n";
    for (const OptionRow& row : table()) {
        std::string left = std::string("  ") + row.name + (*row.value ? std::string(" ") + row.value : "");
        left.resize(std::max<size_t>(left.size() + 1, 24), ' ');
        text += left + (row.headlessOnly ? "headless: " : "") + row.help + "\n";
    }
    return text;
}

std::vector<OptionHelp> optionHelp() {
    std::vector<OptionHelp> rows;
    for (const OptionRow& row : table()) rows.push_back({row.name, row.value, row.headlessOnly, row.help});
    return rows;
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    const char* headlessOnly = nullptr;
    for (int i = 1; i < argc; ++i) {
        const OptionRow* row = find(argv[i]);
        if (!row) {
            error = "unknown option " + std::string(argv[i]) + " (see --help)";
            return false;
        }
        std::string value;
        if (*row->value) {
            if (i + 1 >= argc) {
                error = std::string(row->name) + " needs a value (" + row->value + ")";
                return false;
            }
            value = argv[++i];
        }
        error = row->apply(row->name, value, o);
        if (!error.empty()) return false;
        if (row->headlessOnly && !headlessOnly) headlessOnly = row->name;
    }
    if (o.help || o.version) return true;
    // A replay always runs headless; it reads its input from the recording alone.
    if (!o.replay.empty()) {
        if (!o.script.empty()) {
            error = "--replay and --script cannot be used together";
            return false;
        }
        o.headless = true;
    }
    if ((o.dumpEvery > 0) != !o.dumpDir.empty()) {
        error = "--dump-every N and --dump-dir DIR go together";
        return false;
    }
    // The window ignores these; refusing them says so instead of running on without them.
    if (!o.headless && headlessOnly) {
        error = std::string(headlessOnly) + " works only with --headless";
        return false;
    }
    if (o.every > 0 && o.screenshotDir.empty()) {
        error = "--every needs --screenshot DIR";
        return false;
    }
    // --screenshot alone writes one picture a second.
    if (!o.screenshotDir.empty() && o.every == 0) o.every = 60;
    return true;
}
