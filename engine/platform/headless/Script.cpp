/*
 * Reads a script text line by line into events sorted by frame. Each line loses its comment, then
 * gives up a frame number, a kind and whatever arguments that kind takes; readPoint handles
 * coordinates, and atEnd rejects leftovers. Events gather in a local list that is handed to the
 * caller only once the whole text has been read, so a failed parse leaves `out` as it was.
 */
#include "engine/platform/headless/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// A design point and, for touches, an optional whole-number finger id.
bool readPoint(std::istringstream& in, ScriptEvent& e, bool withId) {
    if (!(in >> e.point.x >> e.point.y)) return false;
    if (!std::isfinite(e.point.x) || !std::isfinite(e.point.y)) return false;
    std::string id;
    // Without `withId` a third word stays unread, so the caller's atEnd check turns "tap 10 20 3"
    // into an error. With it, a missing id is fine and leaves touchId untouched.
    if (!withId || !(in >> id)) return true;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a stale ERANGE would reject a good id.
    errno = 0;
    const long n = std::strtol(id.c_str(), &end, 10);
    // `end` must have reached the terminator: for "12x" it stops at 'x' and the id is refused.
    if (errno == ERANGE || *end != '\0' || n < 0 || n > 1000000) return false;
    e.touchId = static_cast<int>(n);
    return true;
}

// True when nothing but spaces is left on the line: a line with more words than its kind
// takes is a mistake, not something to run half of.
bool atEnd(std::istringstream& in) {
    std::string extra;
    return !(in >> extra);
}

}  // namespace

bool Script::parse(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The cut comes before any parsing, so a file name after dump or screenshot cannot contain
        // '#'.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        long long frame;
        std::string kind;
        if (!(in >> frame)) {
            std::string rest;
            // `in` has already failed, so a fresh stream tells a blank line from one that starts
            // with something other than a usable number.
            if (std::istringstream(line) >> rest) {
                error = "line " + std::to_string(number) + ": expected a frame number";
                return false;
            }
            continue;  // blank or comment
        }
        // Testing the sign here keeps the cast to unsigned below from turning -1 into a huge
        // frame.
        if (frame < 1 || !(in >> kind)) {
            error = "line " + std::to_string(number) + ": expected FRAME KIND (frames start at 1)";
            return false;
        }
        ScriptEvent e;
        e.frame = static_cast<uint64_t>(frame);
        e.line = number;
        bool ok = true;
        if (kind == "touch-begin" || kind == "touch-move" || kind == "touch-end" || kind == "touch-cancel") {
            e.kind = kind == "touch-begin"  ? ScriptEvent::Kind::TouchBegin
                     : kind == "touch-move" ? ScriptEvent::Kind::TouchMove
                     : kind == "touch-end"  ? ScriptEvent::Kind::TouchEnd
                                            : ScriptEvent::Kind::TouchCancel;
            ok = readPoint(in, e, true);
        } else if (kind == "tap") {
            e.kind = ScriptEvent::Kind::TouchBegin;
            ok = readPoint(in, e, false);
            if (ok) {
                // The press is stored at once and `e` becomes the release, which the shared
                // push_back below stores: "130 tap 5 6" gives TouchBegin at 130 and TouchEnd at
                // 131. If the line later proves bad, the early press is dropped with the whole
                // local list.
                ScriptEvent up = e;
                up.kind = ScriptEvent::Kind::TouchEnd;
                up.frame = e.frame + 1;
                events.push_back(e);
                e = up;
            }
        } else if (kind == "key") {
            std::string which;
            in >> which;
            if (which == "back") {
                e.kind = ScriptEvent::Kind::KeyBack;
            } else if (which == "menu") {
                e.kind = ScriptEvent::Kind::KeyMenu;
            } else if (which == "escape") {
                e.kind = ScriptEvent::Kind::KeyEscape;
            } else if (which.size() == 1 && std::string("123qep").find(which[0]) != std::string::npos) {
                e.kind = ScriptEvent::Kind::KeyPress;
                e.key = which[0];
            } else {
                ok = false;
            }
        } else if (kind == "wheel") {
            e.kind = ScriptEvent::Kind::Wheel;
            long long notches = 0;
            ok = (in >> notches) && notches != 0 && notches >= -100 && notches <= 100;
            e.wheel = static_cast<int>(notches);
        } else if (kind == "background") {
            e.kind = ScriptEvent::Kind::Background;
        } else if (kind == "foreground") {
            e.kind = ScriptEvent::Kind::Foreground;
        } else if (kind == "dialog") {
            std::string answer;
            in >> answer;
            if (answer == "ok")
                e.kind = ScriptEvent::Kind::DialogOk;
            else if (answer == "cancel")
                e.kind = ScriptEvent::Kind::DialogCancel;
            else
                ok = false;
        } else if (kind == "dump" || kind == "screenshot") {
            e.kind = kind == "dump" ? ScriptEvent::Kind::Dump : ScriptEvent::Kind::Screenshot;
            // The rest of the line is the file name, so a name may hold spaces.
            std::getline(in >> std::ws, e.path);
            // Trailing blanks would become part of the name, as would the '\r' that getline leaves
            // from a CRLF file.
            while (!e.path.empty() && (e.path.back() == ' ' || e.path.back() == '\t' || e.path.back() == '\r'))
                e.path.pop_back();
            ok = !e.path.empty();
        } else if (kind == "end") {
            e.kind = ScriptEvent::Kind::End;
        } else {
            ok = false;
        }
        // Runs for every kind. A '\r' at the end counts as white space, so CRLF lines pass.
        if (ok && !atEnd(in)) ok = false;
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + kind + "\" event";
            return false;
        }
        events.push_back(e);
    }
    // Stability keeps file order within a frame. A tap at 130 followed by the line "131 key back"
    // releases the finger first, then sends the key.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    out = std::move(events);
    return true;
}

}  // namespace engine
