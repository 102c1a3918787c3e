#include "Options.h"

#include <cstdlib>
#include <string_view>

namespace {

bool number(const char* text, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0';
}

}  // namespace

std::string usageText() {
    return "Usage: holdline [options]\n"
           "Holdline, a 2D defence shooter. Without options it opens a window.\n"
           "\n"
           "  --headless            run without a window, fixed 1/60 s steps as fast as possible\n"
           "  --frames N            headless: number of steps to run (default 600)\n"
           "  --script FILE         headless: timed input events, one \"FRAME KIND ARGS\" a line\n"
           "  --dump FILE           headless: write the JSON state dump at the end\n"
           "  --screenshot DIR      write PNG screenshots into DIR ...\n"
           "  --every N             ... one every N frames (default 60)\n"
           "  --data-dir DIR        where the settings live (headless default: a fresh temporary folder)\n"
           "  --assets DIR          the resource root (default: the assets folder)\n"
           "  --lang zh|en          override the device language\n"
           "  --clock EPOCH         pin the wall clock to EPOCH seconds; it advances 1 s per 60 steps\n"
           "  --level N             start straight in a battle of level N (0..35) ...\n"
           "  --difficulty D        ... on difficulty D (1 easy, 2 hard, 3 nightmare)\n"
           "  --fullscreen          start the window in fullscreen (F11 toggles)\n"
           "  --help                show this text\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        auto integer = [&](const char* name, long long& out) {
            const char* v = value(name);
            if (!v) return false;
            if (!number(v, out)) {
                error = std::string(name) + " needs a whole number, not \"" + v + "\"";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") { if (!integer("--frames", n) || n < 0) return error.empty() ? (error = "--frames must be 0 or more", false) : false; o.frames = static_cast<uint64_t>(n); }
        else if (a == "--every") { if (!integer("--every", n) || n < 1) return error.empty() ? (error = "--every must be 1 or more", false) : false; o.every = static_cast<uint64_t>(n); }
        else if (a == "--clock") { if (!integer("--clock", n)) return false; o.clock = n; o.clockPinned = true; }
        else if (a == "--level") { if (!integer("--level", n) || n < 0 || n > 35) return error.empty() ? (error = "--level must be 0..35", false) : false; o.level = static_cast<int>(n); }
        else if (a == "--difficulty") { if (!integer("--difficulty", n) || n < 1 || n > 3) return error.empty() ? (error = "--difficulty must be 1, 2 or 3", false) : false; o.difficulty = static_cast<int>(n); }
        else if (a == "--script") { const char* v = value("--script"); if (!v) return false; o.script = v; }
        else if (a == "--dump") { const char* v = value("--dump"); if (!v) return false; o.dump = v; }
        else if (a == "--screenshot") { const char* v = value("--screenshot"); if (!v) return false; o.screenshotDir = v; }
        else if (a == "--data-dir") { const char* v = value("--data-dir"); if (!v) return false; o.dataDir = v; }
        else if (a == "--assets") { const char* v = value("--assets"); if (!v) return false; o.assets = v; }
        else if (a == "--lang") {
            const char* v = value("--lang");
            if (!v) return false;
            o.lang = v;
            if (o.lang != "zh" && o.lang != "en") { error = "--lang takes zh or en"; return false; }
        } else {
            error = "unknown option " + std::string(a) + " (see --help)";
            return false;
        }
    }
    if (o.every > 0 && o.screenshotDir.empty()) {
        error = "--every needs --screenshot DIR";
        return false;
    }
    // --screenshot alone writes one picture a second.
    if (!o.screenshotDir.empty() && o.every == 0) o.every = 60;
    return true;
}
