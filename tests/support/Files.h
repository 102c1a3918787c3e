// Reading and writing whole files, as the tests look at what a run or a store left on disk.
#pragma once

#include <filesystem>
#include <string>

namespace support {

// The whole file as bytes; empty when it cannot be read.
std::string slurp(const std::filesystem::path& p);

// Writes `bytes` as the whole file.
void writeBytes(const std::filesystem::path& p, const std::string& bytes);

// True when `text` holds `piece` (a line of a log, a line of a recording).
inline bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// A folder of the system's temporary folder for the running test alone ("holdline-TAG-PID-TEST"),
// made empty; "/" in a parameterised test's name becomes "-".
std::filesystem::path freshTestFolder(const std::string& tag);

}  // namespace support
