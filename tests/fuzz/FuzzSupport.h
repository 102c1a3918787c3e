// What the fuzz harnesses share: a quiet log and a private folder for the files they write.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"

namespace fuzz {

// A folder of this process under the temp folder, made on first use and removed at exit (the
// name is never destroyed, so the exit handler can still read it).
inline const std::string& scratch() {
    static const std::string* dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdline-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::setLogSink([](const std::string&) {});  // the inputs are meant to be bad
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch(), ec);
        });
        return new std::string(pattern);
    }();
    return *dir;
}

// Writes the fuzzer's bytes to `name` in the scratch folder; its full path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratch() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzz
