#include "engine/platform/headless/Script.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

bool readPoint(std::istringstream& in, ScriptEvent& e) {
    if (!(in >> e.point.x >> e.point.y)) return false;
    int id;
    if (in >> id) e.touchId = id;
    return true;
}

}  // namespace

bool Script::parse(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        long long frame;
        std::string kind;
        if (!(in >> frame)) {
            std::string rest;
            if (std::istringstream(line) >> rest) {
                error = "line " + std::to_string(number) + ": expected a frame number";
                return false;
            }
            continue;  // blank or comment
        }
        if (frame < 1 || !(in >> kind)) {
            error = "line " + std::to_string(number) + ": expected FRAME KIND (frames start at 1)";
            return false;
        }
        ScriptEvent e;
        e.frame = static_cast<uint64_t>(frame);
        e.line = number;
        bool ok = true;
        if (kind == "touch-begin" || kind == "touch-move" || kind == "touch-end") {
            e.kind = kind == "touch-begin" ? ScriptEvent::Kind::TouchBegin
                     : kind == "touch-move" ? ScriptEvent::Kind::TouchMove
                                            : ScriptEvent::Kind::TouchEnd;
            ok = readPoint(in, e);
        } else if (kind == "tap") {
            e.kind = ScriptEvent::Kind::TouchBegin;
            ok = readPoint(in, e);
            if (ok) {
                ScriptEvent up = e;
                up.kind = ScriptEvent::Kind::TouchEnd;
                up.frame = e.frame + 1;
                events.push_back(e);
                e = up;
            }
        } else if (kind == "key") {
            std::string which;
            in >> which;
            if (which == "back") e.kind = ScriptEvent::Kind::KeyBack;
            else if (which == "menu") e.kind = ScriptEvent::Kind::KeyMenu;
            else ok = false;
        } else if (kind == "background") {
            e.kind = ScriptEvent::Kind::Background;
        } else if (kind == "foreground") {
            e.kind = ScriptEvent::Kind::Foreground;
        } else if (kind == "dialog") {
            std::string answer;
            in >> answer;
            if (answer == "ok") e.kind = ScriptEvent::Kind::DialogOk;
            else if (answer == "cancel") e.kind = ScriptEvent::Kind::DialogCancel;
            else ok = false;
        } else if (kind == "dump" || kind == "screenshot") {
            e.kind = kind == "dump" ? ScriptEvent::Kind::Dump : ScriptEvent::Kind::Screenshot;
            ok = static_cast<bool>(in >> e.path);
        } else if (kind == "end") {
            e.kind = ScriptEvent::Kind::End;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + kind + "\" event";
            return false;
        }
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    out = std::move(events);
    return true;
}

}  // namespace engine
