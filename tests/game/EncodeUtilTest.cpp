// The text table: what each line of a text asset turns into, with CR LF and bare LF files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bridge/EncodeUtil.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/ProcessReset.h"

namespace {

class EncodeUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        processReset.setUp();
        engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_FIXTURES);
    }
    void TearDown() override { processReset.tearDown(); }
    support::ProcessReset processReset{support::kTexts};
};

struct Lookup {
    const char* key;
    std::string text;
};

// What every fixture line yields; the CR LF and the bare LF file hold the same lines.
const Lookup kLookups[] = {
    {"Header", "Not found !!!"},    // the first line is a header, never an entry
    {"Back", "Exit the game now"},  // inner spaces kept; "Back" and "Back " lines skipped
    {"Trail", " two  "},            // everything after the first space, spaces included
    {"Mid", std::string("a\rb")},   // a carriage return inside a line stays
    {"Dup", "second"},              // the later entry wins
    {"Solo", "Not found !!!"},      // a line without a space is no entry
    {"Last", "final text"},         // the piece after the last line feed is taken whole
    {"back", "Not found !!!"},      // keys compare exactly, case included
    {"Missing", "Not found !!!"},
};

class EncodeUtilLineEnds : public EncodeUtilTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EncodeUtilLineEnds, EveryLineReadsAsWritten) {
    ASSERT_TRUE(EncodeUtil::LoadUTF8Code(GetParam()));
    for (const Lookup& l : kLookups) EXPECT_EQ(EncodeUtil::strToUTF8(l.key), l.text) << "key " << l.key;
}

INSTANTIATE_TEST_SUITE_P(CrLfAndBareLf, EncodeUtilLineEnds, ::testing::Values("text_crlf.txt", "text_lf.txt"),
                         [](const auto& info) {
                             return std::string(info.param).find("crlf") != std::string::npos ? "CrLf" : "BareLf";
                         });

TEST_F(EncodeUtilTest, ReadingStopsAtTheFirstNulByte) {
    ASSERT_TRUE(EncodeUtil::LoadUTF8Code("text_nul.txt"));
    EXPECT_EQ(EncodeUtil::strToUTF8("Cut"), "visible");
    EXPECT_EQ(EncodeUtil::strToUTF8("Ghost"), "Not found !!!");
}

TEST_F(EncodeUtilTest, AFileWithoutLineFeedOrAMissingFileLeavesTheTableEmpty) {
    EXPECT_FALSE(EncodeUtil::LoadUTF8Code("text_oneline.txt"));
    EXPECT_EQ(EncodeUtil::strToUTF8("Back"), "Not found !!!");
    EXPECT_FALSE(EncodeUtil::LoadUTF8Code("text_no_such_file.txt"));
    EXPECT_EQ(EncodeUtil::strToUTF8("Back"), "Not found !!!");
}

TEST_F(EncodeUtilTest, ATableWithNoTextLogsOneLineNamingTheFile) {
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"text_empty.txt", "is empty"},
        {"text_no_such_file.txt", "cannot read"},
        {"text_oneline.txt", "holds no entries"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        EXPECT_FALSE(EncodeUtil::LoadUTF8Code(c.file));
        ASSERT_EQ(lines.size(), 1u) << c.file;
        EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(EncodeUtil::LoadUTF8Code("text_lf.txt"));
    EXPECT_TRUE(lines.empty()) << "a table with entries loads in silence";
}

TEST_F(EncodeUtilTest, TheShippedTablesHoldTheCaptionAndTheLeaveDialog) {
    engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
    for (const char* asset : {"localinfo/Utf8CodeInfo.txt", "localinfo/Utf8CodeInfo-en.txt"}) {
        EncodeUtil::clearTable();
        ASSERT_TRUE(EncodeUtil::LoadUTF8Code(asset)) << asset;
        for (const char* key : {"LoadGame", "Back", "Areyousureexitgame"}) {
            const std::string text = EncodeUtil::strToUTF8(key);
            EXPECT_NE(text, "Not found !!!") << asset << " " << key;
            EXPECT_EQ(text.find('\r'), std::string::npos) << asset << " " << key;
        }
    }
    EXPECT_EQ(EncodeUtil::strToUTF8("LoadGame"), "Loading...");
}

}  // namespace

namespace {

// Every key the game looks up, in both shipped tables: a key missing or misspelt in either
// language shows "Not found !!!" to every player of that language.
TEST(ShippedTextTables, BothLanguagesHoldEveryKeyTheGameShowsWithTextsOfTheirOwn) {
    const char* const keys[] = {"LoadGame",    "Back",       "Areyousureexitgame",
                                "Buy1",        "Buy2",       "Buy3",
                                "Reward1",     "Reward2",    "Gun1",
                                "Gun2",        "Gun3",       "Gun4",
                                "Gun5",        "Gun6",       "Gun7",
                                "Gun8",        "Gun9",       "Gun10",
                                "EventTalk0",  "EventTalk1", "EventTalk2",
                                "EventTalk3",  "EventTalk4", "EventTalk5",
                                "HitTalk10",   "HitTalk20",  "HitTalk50",
                                "HitTalk100",  "HitTalk200", "HitTalk500",
                                "HitTalk1000", "Talk11",     "Talk12",
                                "Talk13",      "Talk14",     "Talk15"};
    const engine::LogSink quiet = engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
    std::map<std::string, std::string> texts[2];
    const char* const tables[2] = {"localinfo/Utf8CodeInfo.txt", "localinfo/Utf8CodeInfo-en.txt"};
    for (int t = 0; t < 2; ++t) {
        EncodeUtil::clearTable();
        ASSERT_TRUE(EncodeUtil::LoadUTF8Code(tables[t])) << tables[t];
        for (const char* key : keys) {
            texts[t][key] = EncodeUtil::strToUTF8(key);
            EXPECT_NE(texts[t][key], "Not found !!!") << tables[t] << " has no " << key;
            EXPECT_FALSE(texts[t][key].empty()) << tables[t] << " " << key;
        }
    }
    for (const char* key : keys) EXPECT_NE(texts[0][key], texts[1][key]) << key << " is not translated";
    EncodeUtil::clearTable();
    engine::setLogSink(quiet);
}

}  // namespace
