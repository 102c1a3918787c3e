/*
 * Turns resource names into absolute paths, reads whole files and settles where writable data
 * goes. Both getters share readWhole(), which logs the reason for a failure. The data directory is
 * chosen on first request and then remembered, unless it was set before.
 */
#include "engine/storage/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// A lone "/" is kept, since stripping it would turn the filesystem root into an empty path.
void FileUtils::setResourceRoot(const std::string& dir) {
    resourceRoot_ = dir;
    // "assets/" and "assets" name the same root; keep one form so paths never get "//".
    while (resourceRoot_.size() > 1 && resourceRoot_.back() == '/') resourceRoot_.pop_back();
}

// With root "assets" and working directory /game, "ui/../a.png" gives /game/assets/a.png. The ".."
// is resolved in the text alone, without looking at the disk or following links.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!name.empty() && name.front() == '/') return name;
    // Absolute, so a full path handed back to any loader names the same file.
    std::error_code ec;
    const fs::path root = fs::absolute(resourceRoot_.empty() ? fs::path(".") : fs::path(resourceRoot_), ec);
    return (root / name).lexically_normal().string();
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::error_code ec;
    // The error_code overload makes a failed lookup count as false instead of throwing.
    return !name.empty() && fs::is_regular_file(fullPathForFilename(name), ec);
}

bool FileUtils::readWhole(const std::string& name, std::string& out) const {
    std::string path = fullPathForFilename(name);
    std::error_code ec;
    // Tested before opening because on Linux a directory can be opened as a stream too.
    if (name.empty() || !fs::is_regular_file(path, ec)) {
        log("FileUtils: cannot read \"%s\" (%s): no such file", name.c_str(), path.c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot read \"%s\" (%s): %s", name.c_str(), path.c_str(), std::strerror(errno));
        return false;
    }
    std::ostringstream buf;
    // An empty file is a success: nothing is inserted, out becomes empty and the result is true.
    buf << in.rdbuf();
    out = std::move(buf).str();
    return true;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string bytes;
    if (!readWhole(name, bytes)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string bytes;
    // The result can be ignored: on failure bytes is still empty.
    readWhole(name, bytes);
    return bytes;
}

void FileUtils::setDataDirectory(const std::string& dir) { dataDirectory_ = dir; }

std::string FileUtils::dataDirectory() {
    if (dataDirectory_.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME
        // the folder is /home/u/.local/share/holdline.
        if (xdg && *xdg) {
            dataDirectory_ = std::string(xdg) + "/holdline";
        } else if (home && *home) {
            dataDirectory_ = std::string(home) + "/.local/share/holdline";
        } else {
            dataDirectory_ = ".holdline";  // no home at all: keep the data next to the game
        }
    }
    std::error_code ec;
    // Runs on every call, so a folder deleted meanwhile comes back; one that exists is no error.
    // On failure the path is returned all the same.
    fs::create_directories(dataDirectory_, ec);
    if (ec) log("FileUtils: cannot create data directory \"%s\": %s", dataDirectory_.c_str(), ec.message().c_str());
    return dataDirectory_;
}

std::string FileUtils::makeTemporaryDataDirectory() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = ".";
    std::string pattern = (base / "holdline-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) {
        log("FileUtils: cannot create a temporary data directory: %s", std::strerror(errno));
        // The fallback is the regular data directory, not a temporary one.
        return dataDirectory();
    }
    dataDirectory_ = pattern;
    return dataDirectory_;
}

}  // namespace engine
