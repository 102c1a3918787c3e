#include "engine/base/Language.h"

#include <cstdlib>

namespace engine {

namespace {

struct Known {
    const char* prefix;
    LanguageType type;
};

// Same order as LanguageType, so the code of a type is found by index.
constexpr Known kKnown[] = {
    {"en", LanguageType::English},    {"zh", LanguageType::Chinese}, {"fr", LanguageType::French},
    {"de", LanguageType::German},     {"it", LanguageType::Italian}, {"es", LanguageType::Spanish},
    {"ru", LanguageType::Russian},    {"ko", LanguageType::Korean},  {"ja", LanguageType::Japanese},
    {"pt", LanguageType::Portuguese}, {"ar", LanguageType::Arabic},
};

std::string& overrideCode() {
    static std::string code;
    return code;
}

}  // namespace

LanguageType Language::fromCode(const std::string& code) {
    if (code.empty() || code == "C" || code == "POSIX" || code.rfind("C.", 0) == 0) return LanguageType::English;
    // A prefix is enough: "zh", "zh_CN.UTF-8" and LANGUAGE's list "zh_TW:en" are all Chinese.
    for (const Known& k : kKnown)
        if (code.rfind(k.prefix, 0) == 0) return k.type;
    return LanguageType::Unknown;
}

LanguageType Language::current() {
    if (!overrideCode().empty()) return fromCode(overrideCode());
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return fromCode(value);
    }
    return LanguageType::English;
}

void Language::setOverride(const std::string& code) { overrideCode() = code; }

std::string Language::code() {
    LanguageType type = current();
    for (const Known& k : kKnown)
        if (k.type == type) return k.prefix;
    return "";
}

}  // namespace engine
