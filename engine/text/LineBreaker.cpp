/*
 * Fills lines greedily. breakLines cuts the text at line feeds, decode turns each paragraph into
 * glyphs, and breakParagraph takes as many of them per line as the width allows; wrap joins the
 * result again. A glyph carries its code point for the break rules and its original bytes for
 * measuring and output. Widths come only from the caller's measure function, and nothing is kept
 * between calls.
 */
#include "engine/text/LineBreaker.h"

#include <cstdint>

namespace engine {

namespace {

// Keeping the bytes as they came means that even malformed input reaches the output unchanged.
struct Glyph {
    std::string bytes;
    char32_t code;
};

// Splits UTF-8 into code points; a malformed byte stands for itself.
std::vector<Glyph> decode(const std::string& s) {
    std::vector<Glyph> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the sequence length; a stray continuation byte
        // matches no pattern and counts as one.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A sequence cut short by the end of the text is taken byte by byte, which keeps the loop
        // below from reading past the end.
        if (i + n > s.size()) n = 1;
        char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        // Each further byte adds six bits: E3 80 82 starts as 3, becomes 0xC0 and then 0x3002.
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({s.substr(i, n), c});
        i += n;
    }
    return out;
}

// 0x3000 is the full-width space. The no-break space is not in the list, so it never offers a
// break.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters of scripts written without spaces: any two of them may be parted.
bool isIdeographic(char32_t c) {
    // These ranges also take in CJK and full-width punctuation, so canBreakBefore has to test the
    // closing and opening marks first. Hangul syllables lie outside them, so Korean breaks at its
    // spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool isClosing(char32_t c) {
    switch (c) {
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
        case ']':
        case '}':
        case 0x3002:
        case 0xFF0C:
        case 0x3001:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1B:
        case 0xFF1A:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x300B:
        case 0x3009:
        case 0x3011:
        case 0x2026:
        case 0x201D:
        case 0x2019:
        case 0xFF0E:
            return true;
        default:
            return false;
    }
}

bool isOpening(char32_t c) {
    switch (c) {
        case '(':
        case '[':
        case '{':
        case 0x300C:
        case 0x300E:
        case 0xFF08:
        case 0x300A:
        case 0x3008:
        case 0x3010:
        case 0x201C:
        case 0x2018:
            return true;
        default:
            return false;
    }
}

// May a line start at glyph i (after glyph i - 1)?
bool canBreakBefore(const std::vector<Glyph>& g, size_t i) {
    // Position 0 has no glyph before it to look at, and the end of the text is handled by the
    // caller.
    if (i == 0 || i >= g.size()) return false;
    const char32_t prev = g[i - 1].code, cur = g[i].code;
    // The bans outrank the permissions below. A space may not start a line: it stays with the line
    // before, where it is trimmed.
    if (isSpace(cur) || isClosing(cur) || isOpening(prev)) return false;
    return isSpace(prev) || isIdeographic(prev) || isIdeographic(cur);
}

std::string join(const std::vector<Glyph>& g, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) s += g[i].bytes;
    return s;
}

// [from, to) without the spaces at its end.
size_t trimEnd(const std::vector<Glyph>& g, size_t from, size_t to) {
    while (to > from && isSpace(g[to - 1].code)) --to;
    return to;
}

void breakParagraph(const std::vector<Glyph>& g, float width, const LineBreaker::Measure& measure,
                    std::vector<std::string>& lines) {
    // Spaces at the end are left out, so a space past the edge does not push its word to the next
    // line. The candidate is measured as a whole, not as a sum of glyph widths.
    auto fits = [&](size_t from, size_t to) { return measure(join(g, from, trimEnd(g, from, to))) <= width; };
    size_t start = 0;
    while (start < g.size()) {
        // The furthest break that still fits.
        size_t end = 0;
        // Runs up to and including g.size(), because the end of the paragraph is a valid break
        // too.
        for (size_t i = start + 1; i <= g.size(); ++i) {
            if (i < g.size() && !canBreakBefore(g, i)) continue;
            // Stops at the first piece that is too wide, on the assumption that longer pieces are
            // no narrower.
            if (!fits(start, i)) break;
            end = i;
        }
        // A real break is at least start + 1, so 0 is free to mean that none was found.
        if (end == 0) {
            // Even the first piece is too wide: cut it where the width runs out, never right
            // before closing punctuation.
            end = start + 1;
            while (end < g.size() && !isSpace(g[end].code) && fits(start, end + 1)) ++end;
            while (end > start + 1 && end < g.size() && isClosing(g[end].code)) --end;
        }
        // At least one glyph is used up each time, so the loop ends even if a single glyph is
        // wider than the line. At one unit per letter and width 3, "abcdefg" gives "abc", "def"
        // and "g".
        lines.push_back(join(g, start, trimEnd(g, start, end)));
        start = end;
        while (start < g.size() && isSpace(g[start].code)) ++start;
    }
}

}  // namespace

std::vector<std::string> LineBreaker::breakLines(const std::string& text, float width, const Measure& measure) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        const size_t feed = text.find('\n', from);
        const std::string paragraph = text.substr(from, feed == std::string::npos ? std::string::npos : feed - from);
        const std::vector<Glyph> glyphs = decode(paragraph);
        // An empty paragraph still makes a line: "a\n\nb" gives three, and an empty text gives one
        // empty line.
        if (glyphs.empty())
            lines.emplace_back();
        else
            breakParagraph(glyphs, width, measure, lines);
        if (feed == std::string::npos) break;
        // After a feed at the end this is the text length, so "a\n" gets a second, empty line.
        from = feed + 1;
    }
    return lines;
}

std::string LineBreaker::wrap(const std::string& text, float width, const Measure& measure) {
    std::string out;
    const std::vector<std::string> lines = breakLines(text, width, measure);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Feeds go between lines only, so splitting the result at its feeds gives the same lines
        // back.
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace engine
