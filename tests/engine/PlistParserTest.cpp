// Plist parsing: every element type, malformed documents, and loading through FileUtils.
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/base/PlistParser.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PlistFile.h"

using engine::Value;
using enginetest::LogCapture;

namespace {

// Points the shared FileUtils at the fixtures for the length of a test and then restores the old
// root, because the singleton outlives the test.
class PlistFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::FileUtils::getInstance().resourceRoot();
        engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_FIXTURES);
    }
    void TearDown() override { engine::FileUtils::getInstance().setResourceRoot(previousRoot); }
    std::string previousRoot;
};

TEST_F(PlistFileTest, GoodFileGivesEveryTypeAndTheLaterDuplicateKeyWins) {
    LogCapture log;
    Value v = engine::loadPlistFile("plist_good.plist");
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(v.type(), Value::Type::Map);
    // A bare ampersand isn't allowed in XML text, so this also shows that its escaped form is
    // resolved.
    EXPECT_EQ(v["name"].asString(), "Holdline & friends");
    EXPECT_EQ(v["empty"].type(), Value::Type::String);
    EXPECT_EQ(v["empty"].asString(), "");
    EXPECT_EQ(v["count"], Value(7));
    // Too large for 32 bits, so an integer must be parsed at full 64-bit width.
    EXPECT_EQ(v["big"].asInt64(), int64_t{9000000000});
    EXPECT_EQ(v["ratio"], Value(32.5));
    EXPECT_DOUBLE_EQ(v["tiny"].asDouble(), 0.0015);
    EXPECT_EQ(v["on"], Value(true));
    EXPECT_EQ(v["off"], Value(false));
    // A date and a data block come back as their text, neither converted nor decoded.
    EXPECT_EQ(v["when"], Value("2026-12-23T10:00:00Z"));
    EXPECT_EQ(v["blob"], Value("SGVsbG8="));
    const auto& list = v["list"].asArray();
    // An assertion that stops the test, since the elements are indexed right after it.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], Value(1));
    EXPECT_EQ(list[1], Value("{2,3}"));
    EXPECT_EQ(list[2].type(), Value::Type::Array);
    EXPECT_TRUE(list[2].asArray().empty());
    EXPECT_EQ(list[3]["deep"], Value(0.25));
    // The eleven keys checked above are all there is: a repeated key replaces its entry and
    // doesn't add one.
    EXPECT_EQ(v.asMap().size(), 11u);
}

TEST_F(PlistFileTest, BadFilesGiveNullAndOneLogLineNamingTheFile) {
    struct Case {
        const char* file;
        const char* problem;  // a word the log line must hold
    };
    const Case cases[] = {
        {"plist_malformed.plist", "malformed"},
        {"plist_wrong_root.plist", "root"},
        {"plist_no_such_file.plist", "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case, so the count of one line can't include the case before.
        LogCapture log;
        Value v = engine::loadPlistFile(c.file);
        EXPECT_TRUE(v.isNull());
        ASSERT_EQ(log.lines.size(), 1u);
        // The loader adds the file name to the problem, as a message from the parser alone
        // couldn't tell which file was bad.
        EXPECT_NE(log.lines[0].find(c.file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
    }
}

// One error anywhere refuses the document, even one three containers down as in the last case, so
// a caller never gets a partly filled value. Numbers must be used up entirely: 12ab isn't read as
// 12.
TEST(PlistParserTest, MalformedDocumentsAreRefusedWhole) {
    struct Case {
        const char* what;
        const char* xml;
    };
    const Case cases[] = {
        {"empty text", ""},
        {"not XML", "frames = { }"},
        {"unclosed element", "<plist><dict><key>a</key><string>x</dict></plist>"},
        {"no value", "<plist version=\"1.0\"></plist>"},
        {"two values", "<plist><string>a</string><string>b</string></plist>"},
        {"wrong root", "<dict><key>a</key><integer>1</integer></dict>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"two keys in a row", "<plist><dict><key>a</key><key>b</key><integer>1</integer></dict></plist>"},
        {"value without key", "<plist><dict><integer>1</integer></dict></plist>"},
        {"unknown element", "<plist><array><float>1</float></array></plist>"},
        {"integer with letters", "<plist><integer>12ab</integer></plist>"},
        {"empty integer", "<plist><integer></integer></plist>"},
        {"real that is text", "<plist><real>fast</real></plist>"},
        {"bad deep inside",
         "<plist><dict><key>a</key><array><dict><key>b</key><integer>x</integer></dict></array></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as 5 so that the null check below proves the parser cleared it on failure and
        // didn't merely leave it alone.
        Value out(5);
        std::string error;
        EXPECT_FALSE(engine::parsePlist(c.xml, out, error));
        EXPECT_TRUE(out.isNull());
        EXPECT_FALSE(error.empty());
    }
}

// Spaces are dropped around numbers but kept in strings, even in a string of nothing else.
// Comments inside an element split its text, and the pieces are joined again, so the digit 4
// followed by a comment is still 4. The carriage return and line feed both survive in a string.
TEST(PlistParserTest, ScalarRootsAndSpacesAroundNumbersAreAccepted) {
    struct Case {
        const char* xml;
        Value expected;
    };
    const Case cases[] = {
        {"<plist><integer> 12 </integer></plist>", Value(12)},
        {"<plist><integer>-3</integer></plist>", Value(-3)},
        {"<plist><real>-1e2</real></plist>", Value(-100.0)},
        {"<plist><true/></plist>", Value(true)},
        {"<plist><string>  two  spaces  </string></plist>", Value("  two  spaces  ")},
        {"<plist><string>   </string></plist>", Value("   ")},
        {"<plist><string>line\r\nend</string></plist>", Value("line\r\nend")},
        {"<plist><string>a<!-- split -->b<![CDATA[<c>]]></string></plist>", Value("ab<c>")},
        {"<plist><dict><key>n</key><integer>4<!-- four --></integer></dict></plist>",
         Value(engine::ValueMap{{"n", Value(4)}})},
        {"<?xml version=\"1.0\"?><!-- note --><plist><array/></plist>", Value(engine::ValueArray{})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        Value out;
        std::string error;
        // Stops at the first refusal and prints the parser's message, since out would hold nothing
        // worth comparing.
        ASSERT_TRUE(engine::parsePlist(c.xml, out, error)) << error;
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace

namespace {
// Builds well-formed XML at any depth, with an empty array innermost, so a refusal can only come
// from the nesting limit.
std::string nestedArrays(int depth) {
    std::string xml = "<plist>";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</plist>";
}
}  // namespace

TEST(PlistParserTest, NestingIsLimitedTo256Levels) {
    struct Case {
        int depth;
        bool accepted;
    };
    // 100000 levels overflowed the stack of a parser without a limit.
    const Case cases[] = {{256, true}, {257, false}, {100000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Value out;
        std::string error;
        EXPECT_EQ(engine::parsePlist(nestedArrays(c.depth), out, error), c.accepted) << error;
        // A refused document leaves null here as well, while an accepted one leaves an array.
        EXPECT_EQ(out.isNull(), !c.accepted);
        if (!c.accepted) {
            // The message must name the limit, which tells this refusal from one for malformed
            // XML.
            EXPECT_NE(error.find("deeper than 256"), std::string::npos) << error;
        }
    }
}
