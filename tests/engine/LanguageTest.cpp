// Language: the environment's order of precedence, the codes and the --lang override.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/base/Language.h"

using engine::Language;
using engine::LanguageType;

namespace {

// The order runs from the strongest variable to the weakest. SetUp and TearDown save, clear and
// restore exactly these four, so a name left out would leak the developer's own locale into the
// cases.
constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Gives each test an empty locale environment and no override, then puts the real values back.
// Environment and override both belong to the whole process, so a leftover would change the tests
// that follow.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A variable that was not set gets no entry in the map, so TearDown unsets it again
        // instead of leaving it as an empty string.
        for (const char* v : kVars)
            if (const char* value = std::getenv(v)) saved[v] = value;
        setEnvironment({});
        Language::setOverride("");
    }
    void TearDown() override {
        Language::setOverride("");
        setEnvironment(saved);
    }
    // Replaces the whole set rather than adding to it: a variable missing from the map is unset,
    // so {{"LANG", "de_DE"}} leaves LANG as the only one of the four.
    static void setEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* v : kVars) {
            auto it = values.find(v);
            it == values.end() ? unsetenv(v) : setenv(v, it->second.c_str(), 1);
        }
    }
    std::map<std::string, std::string> saved;
};

TEST_F(LanguageTest, TheFirstNonEmptyVariableDecides) {
    struct Case {
        std::map<std::string, std::string> env;
        LanguageType expected;
        const char* code;
    };
    const Case cases[] = {
        {{}, LanguageType::English, "en"},
        {{{"LANG", "zh_CN.UTF-8"}}, LanguageType::Chinese, "zh"},
        {{{"LANG", "zh_TW.UTF-8"}}, LanguageType::Chinese, "zh"},
        {{{"LANG", "en_US.UTF-8"}}, LanguageType::English, "en"},
        {{{"LANG", "C"}}, LanguageType::English, "en"},
        {{{"LANG", "C.UTF-8"}}, LanguageType::English, "en"},
        {{{"LANG", "POSIX"}}, LanguageType::English, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, LanguageType::French, "fr"},
        {{{"LANG", "de_DE"}}, LanguageType::German, "de"},
        {{{"LANG", "ja_JP.UTF-8"}}, LanguageType::Japanese, "ja"},
        {{{"LANG", "ko_KR"}}, LanguageType::Korean, "ko"},
        {{{"LANG", "pt_BR"}}, LanguageType::Portuguese, "pt"},
        {{{"LANG", "ar_EG"}}, LanguageType::Arabic, "ar"},
        {{{"LANG", "ru_RU"}}, LanguageType::Russian, "ru"},
        {{{"LANG", "es_ES"}}, LanguageType::Spanish, "es"},
        {{{"LANG", "it_IT"}}, LanguageType::Italian, "it"},
        {{{"LANG", "nl_NL.UTF-8"}}, LanguageType::Unknown, ""},
        // Precedence: LANGUAGE, then LC_ALL, then LC_MESSAGES, then LANG.
        {{{"LANGUAGE", "zh_CN:en"}, {"LC_ALL", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}}, LanguageType::Chinese, "zh"},
        {{{"LC_ALL", "zh_CN.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}}, LanguageType::Chinese, "zh"},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US"}}, LanguageType::Chinese, "zh"},
        {{{"LC_ALL", "en_GB"}, {"LANG", "zh_CN"}}, LanguageType::English, "en"},
        // An empty variable is skipped, not read as "C".
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "zh_CN.UTF-8"}}, LanguageType::Chinese, "zh"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
        SCOPED_TRACE(trace);
        // No override call comes between cases, so current() has to notice the changed environment
        // by itself.
        setEnvironment(c.env);
        EXPECT_EQ(Language::current(), c.expected);
        EXPECT_EQ(Language::code(), c.code);
    }
}

TEST_F(LanguageTest, TheOverrideWinsUntilCleared) {
    setEnvironment({{"LANG", "zh_CN.UTF-8"}});
    Language::setOverride("en");
    EXPECT_EQ(Language::current(), LanguageType::English);
    // The environment now says English while the override says Chinese, so the result can only
    // come from the override. Clearing it later must give English, the present environment, and
    // not the earlier zh_CN.
    setEnvironment({{"LANG", "en_US.UTF-8"}});
    Language::setOverride("zh");
    EXPECT_EQ(Language::current(), LanguageType::Chinese);
    EXPECT_EQ(Language::code(), "zh");
    Language::setOverride("");
    EXPECT_EQ(Language::current(), LanguageType::English);
}

}  // namespace
