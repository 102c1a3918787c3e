// A named pipe that a running holdline writes a script's dump into: the game waits in that frame
// until the test reads, so a test can change the world (the disk, a lock) between known frames.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace support {

class DumpPipe {
public:
    // Makes the pipe at `path`.
    explicit DumpPipe(std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }
    // What the game wrote into the pipe, once it closed its end; empty when the game (`game`)
    // ended before it or nothing came within a minute.
    std::string read(pid_t game) const;

private:
    std::filesystem::path path_;
};

}  // namespace support
