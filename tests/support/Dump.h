// A state dump of the holdline executable (--dump, a script's "dump", --dump-every) read as the
// JSON it is: a value is looked up in the object it belongs to ("settings", "globals", "battle",
// "bot"), so a key inside a string, a key of another object or a longer number never stands in
// for it. A file that is missing or not JSON reads as an invalid dump whose values are all null.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace support {

class Dump {
public:
    static Dump read(const std::filesystem::path& file);
    static Dump parse(std::string text);

    bool valid() const { return valid_; }
    // The text as written, for failure messages and byte-for-byte comparisons.
    const std::string& text() const { return text_; }
    const nlohmann::json& json() const { return json_; }

    // The value at a JSON pointer ("/globals/iKill"); null when it is not there.
    nlohmann::json at(const std::string& pointer) const;
    nlohmann::json setting(const std::string& key) const { return in("settings", key); }
    nlohmann::json global(const std::string& key) const { return in("globals", key); }
    nlohmann::json battle(const std::string& key) const { return in("battle", key); }
    nlohmann::json bot(const std::string& key) const { return in("bot", key); }

    // The running scene's class name; "" when the dump names none.
    std::string scene() const;
    // The step the dump was written at; -1 when it names none.
    long long frame() const;
    // True when a label on the screen reads exactly `line`.
    bool shows(const std::string& line) const;
    // True when a label on the screen holds `piece` anywhere in its text.
    bool showsPart(const std::string& piece) const;

private:
    nlohmann::json in(const char* object, const std::string& key) const;

    std::string text_;
    nlohmann::json json_;
    bool valid_ = false;
};

// A dump prints as its text (or says that there was none).
std::ostream& operator<<(std::ostream& os, const Dump& dump);

}  // namespace support
