#include "engine/base/Geometry.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Splits the numbers out of a brace text such as "{{1,2},{3,4}}"; false when the braces do not balance
// or something other than numbers, commas, braces and spaces stands in it.
bool numbersOf(const std::string& text, std::vector<float>& out) {
    int depth = 0;
    size_t i = 0;
    bool sawBrace = false;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '{') {
            ++depth;
            sawBrace = true;
            ++i;
            continue;
        }
        if (ch == '}') {
            if (--depth < 0) return false;
            ++i;
            continue;
        }
        if (ch == ',' || ch == ' ' || ch == '\t') {
            ++i;
            continue;
        }
        if (depth == 0) return false;
        const char* begin = text.c_str() + i;
        char* end = nullptr;
        float v = std::strtof(begin, &end);
        if (end == begin) return false;
        out.push_back(v);
        i += static_cast<size_t>(end - begin);
    }
    return sawBrace && depth == 0;
}

}  // namespace

Vec2 pointFromString(const std::string& text) {
    std::vector<float> n;
    if (!numbersOf(text, n) || n.size() != 2) return {};
    return {n[0], n[1]};
}

Size sizeFromString(const std::string& text) {
    std::vector<float> n;
    if (!numbersOf(text, n) || n.size() != 2) return {};
    return {n[0], n[1]};
}

Rect rectFromString(const std::string& text) {
    std::vector<float> n;
    if (!numbersOf(text, n) || n.size() != 4) return {};
    return {n[0], n[1], n[2], n[3]};
}

}  // namespace engine
