// The device language: from --lang when given, else from the environment.
#pragma once

#include <string>

namespace engine {

enum class LanguageType {
    English,
    Chinese,
    French,
    German,
    Italian,
    Spanish,
    Russian,
    Korean,
    Japanese,
    Portuguese,
    Arabic,
    Unknown
};

class Language {
public:
    // The override if set, else the first non-empty of LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG; "C", "POSIX" and nothing at all read as English.
    static LanguageType current();
    // A code such as "zh" or "en" (from --lang) wins over the environment; empty clears it.
    static void setOverride(const std::string& code);
    // Two-letter code of current(): "zh", "en", ...; "" for Unknown.
    static std::string code();
    // The language a locale or language code names ("zh_CN.UTF-8" is Chinese).
    static LanguageType fromCode(const std::string& code);
};

}  // namespace engine
