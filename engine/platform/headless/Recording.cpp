/*
 * Turns live input into a text script and reads such a text back for a replay.
 * InputRecorder::start() writes the header, then hooks into the director and the dialog; what they
 * report becomes script lines until finish() unhooks both. The Recording functions work on text
 * alone, apart from applySettings(), which fills a settings store. headerText() and readHeader()
 * have to change together, as the second parses what the first prints.
 */
#include "engine/platform/headless/Recording.h"

#include <cinttypes>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/NativeDialog.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

const char* kMagic = "# holdline-recording 1";

// Every type is printed as a plain number, because readHeader() reads each value as one: true
// becomes 1. Nine significant digits are enough to bring a float back exactly, so 0.1f is written
// as 0.100000001.
std::string settingValue(const SettingsEntry& e) {
    char text[64];
    if (e.type == SettingType::Float)
        std::snprintf(text, sizeof text, "%.9g", e.value.asDouble());
    else if (e.type == SettingType::Bool)
        std::snprintf(text, sizeof text, "%d", e.value.asBool() ? 1 : 0);
    else
        std::snprintf(text, sizeof text, "%" PRId64, e.value.asInt64());
    return text;
}

const char* touchKind(InputEvent::Type t) {
    switch (t) {
        case InputEvent::Type::TouchesBegan:
            return "touch-begin";
        case InputEvent::Type::TouchesMoved:
            return "touch-move";
        case InputEvent::Type::TouchesEnded:
            return "touch-end";
        // Cancelled touches take this branch.
        default:
            return "touch-cancel";
    }
}

}  // namespace

std::string Recording::headerText(const RecordingHeader& h) {
    std::ostringstream out;
    out << kMagic << "\n# version " << h.version << "\n# clock " << h.clock << "\n# lang " << h.lang << "\n";
    // A negative level means the game did not start straight in a battle. Both lines are then left
    // out, and readHeader() keeps its defaults, -1 and 0.
    if (h.level >= 0) out << "# level " << h.level << "\n# difficulty " << h.difficulty << "\n";
    for (const SettingsEntry& e : h.settings)
        out << "# setting " << e.key << " " << settingTypeName(e.type) << " " << settingValue(e) << "\n";
    return out.str();
}

bool Recording::readHeader(const std::string& text, RecordingHeader& out) {
    // rfind() from position 0 compares only the start of the text, so the marker has to be its
    // very first characters.
    if (text.rfind(kMagic, 0) != 0) return false;
    RecordingHeader h;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        if (line[0] != '#') break;  // the header ends at the first event
        // Dropping the '#' leaves the key as the first word. The marker line passes through here
        // as well and matches no key.
        std::istringstream in(line.substr(1));
        std::string key;
        in >> key;
        // The version takes the rest of the line, so it may hold spaces; the other values are
        // single words.
        if (key == "version")
            std::getline(in >> std::ws, h.version);
        else if (key == "clock")
            in >> h.clock;
        else if (key == "lang")
            in >> h.lang;
        else if (key == "level")
            in >> h.level;
        else if (key == "difficulty")
            in >> h.difficulty;
        else if (key == "setting") {
            SettingsEntry e;
            std::string type;
            double value = 0;
            // Key, type and value are split at white space, so a settings key must not contain
            // any. A line that does not parse is skipped and the rest still loads.
            if (!(in >> e.key >> type >> value)) continue;
            // An unknown type name is read as an integer.
            if (!settingTypeFromName(type, e.type)) e.type = SettingType::Integer;
            if (e.type == SettingType::Float)
                e.value = Value(value);
            else if (e.type == SettingType::Bool)
                e.value = Value(value != 0);
            else
                e.value = Value(static_cast<int64_t>(value));
            h.settings.push_back(std::move(e));
        }
    }
    // out is assigned only here, so it stays untouched when the text is refused.
    out = std::move(h);
    return true;
}

std::string Recording::withoutCutLine(const std::string& text) {
    if (text.empty() || text.back() == '\n') return text;
    // Cuts behind the last line end: "12 key back\n15 tou" becomes "12 key back\n". A text without
    // any line end is one cut line, and nothing of it is kept.
    const size_t lastEnd = text.rfind('\n');
    return lastEnd == std::string::npos ? std::string() : text.substr(0, lastEnd + 1);
}

uint64_t Recording::lastStep(const std::string& text) {
    uint64_t last = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned long long step = 0;
        // Header lines start with '#', so no number is read from them and they do not count. The
        // highest step wins wherever it stands; without events the result is 0.
        if (std::sscanf(line.c_str(), "%llu", &step) == 1 && step > last) last = step;
    }
    return last;
}

// Only the keys named in the header are set; others in the store keep their values.
void Recording::applySettings(const RecordingHeader& h, SettingsStore& store) {
    for (const SettingsEntry& e : h.settings) {
        if (e.type == SettingType::Float)
            store.setFloatForKey(e.key, e.value.asFloat());
        else if (e.type == SettingType::Bool)
            store.setBoolForKey(e.key, e.value.asBool());
        else
            store.setIntegerForKey(e.key, e.value.asInt());
    }
}

InputRecorder::~InputRecorder() { finish(); }

bool InputRecorder::start(const std::string& path, const RecordingHeader& header) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        log("record: cannot write %s", path.c_str());
        return false;
    }
    // The header has to be written before the reporters are installed, since readHeader() stops at
    // the first line without a '#'.
    writeLine(Recording::headerText(header));
    Director& d = Director::getInstance();
    // Both reporters hold this recorder's address, so it has to stay alive until finish() removes
    // them.
    d.setInputReporter([this, &d](const InputEvent& e) {
        const unsigned long long step = d.getSteps();
        char line[128];
        switch (e.type) {
            case InputEvent::Type::KeyBack:
                std::snprintf(line, sizeof line, "%llu key back\n", step);
                break;
            case InputEvent::Type::KeyMenu:
                std::snprintf(line, sizeof line, "%llu key menu\n", step);
                break;
            case InputEvent::Type::KeyEscape:
                std::snprintf(line, sizeof line, "%llu key escape\n", step);
                break;
            case InputEvent::Type::KeyPress:
                std::snprintf(line, sizeof line, "%llu key %c\n", step, e.key);
                break;
            case InputEvent::Type::Wheel:
                std::snprintf(line, sizeof line, "%llu wheel %d\n", step, e.wheel);
                break;
            case InputEvent::Type::EnterBackground:
                std::snprintf(line, sizeof line, "%llu background\n", step);
                break;
            case InputEvent::Type::EnterForeground:
                std::snprintf(line, sizeof line, "%llu foreground\n", step);
                break;
            default:
                // One line per finger of the set; 1/64-point values print exactly with six decimals.
                for (const auto& p : e.touches) {
                    std::snprintf(line, sizeof line, "%llu %s %.6f %.6f %d\n", step, touchKind(e.type), p.pixel.x,
                                  p.pixel.y, p.id);
                    writeLine(line);
                }
                // The touch lines are already written, so the shared writeLine() below must not
                // run.
                return;
        }
        writeLine(line);
    });
    // A dialog is answered between steps, before the next step's input: a replay answers it
    // when it delivers that next step's events.
    NativeDialog::setAnswerReporter([this, &d](bool ok) {
        // With 41 steps done, the answer is stamped 42.
        writeLine(std::to_string(d.getSteps() + 1) + (ok ? " dialog ok\n" : " dialog cancel\n"));
    });
    return true;
}

void InputRecorder::finish() {
    // Makes a second call harmless, such as the destructor's after an explicit finish(), and
    // covers a recorder that never started.
    if (!file_) return;
    Director& d = Director::getInstance();
    // The reporters are removed before the file is closed, because they write to file_ without
    // checking it.
    d.setInputReporter(nullptr);
    NativeDialog::setAnswerReporter(nullptr);
    // If no step was reported through stepDone(), no "end" line is written.
    if (lastStep_ > 0) writeLine(std::to_string(lastStep_) + " end\n");
    std::fclose(file_);
    file_ = nullptr;
}

// Needs an open file, and the caller supplies the line end.
void InputRecorder::writeLine(const std::string& line) {
    std::fputs(line.c_str(), file_);
    std::fflush(file_);
}

}  // namespace engine
