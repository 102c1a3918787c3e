// What a settings file holds for a key, read by a connection of its own with sqlite itself: a
// save is checked where a killed process would find it, not in the store's memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace support {

// The key's value as an integer, or nullopt when the file (or the key in it) is not there.
std::optional<int64_t> storedInteger(const std::string& file, const std::string& key);

// The key's value as a number (the store keeps floats and integers in one column).
std::optional<double> storedNumber(const std::string& file, const std::string& key);

}  // namespace support
