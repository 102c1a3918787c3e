// Where the game's files are: the read-only resource root (the asset pack) and
// the writable data directory (settings). A missing file reads as empty and
// logs one line, so the operation that wanted it simply has no effect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Folder that relative resource names are looked up in ("assets" until set).
    void setResourceRoot(const std::string& dir);
    const std::string& resourceRoot() const { return resourceRoot_; }

    // Absolute names are returned unchanged, others are put under the resource root; the
    // result is always absolute, so passing it back in names the same file.
    std::string fullPathForFilename(const std::string& name) const;
    // True when the name resolves to a regular file.
    bool isFileExist(const std::string& name) const;

    // The whole file, bytes as they are; empty (and one log line) when it cannot be read.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // The writable folder (created on demand): set by --data-dir, else
    // $XDG_DATA_HOME/holdline or ~/.local/share/holdline.
    void setDataDirectory(const std::string& dir);
    std::string dataDirectory();
    // Creates a fresh private temporary folder, makes it the data directory and returns it.
    std::string makeTemporaryDataDirectory();

private:
    FileUtils() = default;
    bool readWhole(const std::string& name, std::string& out) const;

    std::string resourceRoot_ = "assets";
    std::string dataDirectory_;
};

}  // namespace engine
