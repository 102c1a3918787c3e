// Line breaking with a width of one per character, so the expected lines are worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/LineBreaker.h"

using engine::LineBreaker;

namespace {

// One unit per code point.
float perCharacter(const std::string& s) {
    float n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += 1;
    return n;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(LineBreakerTest, BreaksAsTheTableSays) {
    struct Case {
        const char* text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        {"Ten down! Keep firing!", 10, {"Ten down!", "Keep", "firing!"}},
        {"Ten down! Keep firing!", 13, {"Ten down!", "Keep firing!"}},
        {"Ten down! Keep firing!", 40, {"Ten down! Keep firing!"}},
        // a word longer than the width is cut
        {"Flamethrower", 5, {"Flame", "throw", "er"}},
        // a closing mark never starts a line; the word before it goes down with it
        {"abcd, efg", 4, {"abc", "d,", "efg"}},
        {"one two.", 7, {"one", "two."}},
        // Chinese breaks between characters, never before closing punctuation
        {"一二三四。五六", 4, {"一二三", "四。五六"}},
        {"一二三，四五六！", 3, {"一二", "三，四", "五六！"}},
        {"一二三、「四五」", 4, {"一二三、", "「四五」"}},
        {"一二三「四五", 4, {"一二三", "「四五"}},  // an opening mark does not end a line
        {"手感火热！", 4, {"手感火", "热！"}},
        // spaces at a break go, line feeds always break
        {"ab   cd", 3, {"ab", "cd"}},
        {"ab\ncd", 10, {"ab", "cd"}},
        {"", 10, {""}},
        // Latin and Chinese mixed: a break may come between the two scripts
        {"Go一二三", 4, {"Go一二", "三"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineBreaker::breakLines(c.text, c.width, perCharacter), c.lines) << c.text << " in " << c.width;
}

TEST(LineBreakerTest, NoLineStartsWithClosingPunctuationAtAnyWidth) {
    const std::string texts[] = {"敌人的精锐到了，那些大块头越打越凶。关键时刻别忘了用炸弹！",
                                 "小心！有些敌人背着炸弹，倒下就会爆炸。", "Wait, what? Yes; no: fine. (ok) done!"};
    const std::vector<std::string> closing = {"。", "，", "、", "！", "？", "；", "：", "」",
                                              "』", "）", ",",  ".",  "!",  "?",  ";",  ":"};
    for (const std::string& text : texts)
        for (float width = 2; width <= 12; width += 1)
            for (const std::string& line : LineBreaker::breakLines(text, width, perCharacter)) {
                for (const std::string& mark : closing)
                    EXPECT_NE(line.rfind(mark, 0), 0u) << "\"" << line << "\" of \"" << text << "\" at " << width;
                EXPECT_LE(perCharacter(line), width) << "\"" << line << "\" at " << width;
            }
}

TEST(LineBreakerTest, WrapJoinsTheLinesWithLineFeeds) {
    EXPECT_EQ(LineBreaker::wrap("Ten down! Keep firing!", 13, perCharacter), "Ten down!\nKeep firing!");
}
