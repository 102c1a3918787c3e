// Breaks a UTF-8 text into lines that fit a width, for labels with a box.
//
// Latin text breaks after spaces; Chinese and Japanese text may also break between any two of
// its characters. A line never starts with closing punctuation (。，、！？；：」』）》…
// and , . ! ? ; : ) ] ” ’) and never ends with opening punctuation (「『（《 ( [ “ ‘): a
// mark that would stand alone at the head of a line takes the character before it along.
// A word wider than the whole width is cut between its characters. A line feed always starts a
// new line. The spaces where a line breaks are dropped.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class LineBreaker {
public:
    // The width of a piece of text, in the same unit as the width to fill.
    using Measure = std::function<float(const std::string& utf8)>;

    static std::vector<std::string> breakLines(const std::string& text, float width, const Measure& measure);
    // The lines joined by line feeds.
    static std::string wrap(const std::string& text, float width, const Measure& measure);
};

}  // namespace engine
