// A named pipe that a running holdline writes a script's dump into: the game waits in that frame
// until the test reads, so a test can change the world (the disk, a lock) between known frames.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace e2e {

// What the game wrote into the pipe at `path`, once it closed its end; empty when the game
// (`game`) ended before it or nothing came within a minute.
inline std::string readPipe(const std::string& path, pid_t game) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return {};
    std::string text;
    bool connected = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buf[4096];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                text.append(buf, static_cast<size_t>(n));
                connected = true;
                continue;
            }
            if (n == 0 && connected) break;  // the game closed its end: the dump is whole
        }
        int status = 0;
        if (!connected && ::waitpid(game, &status, WNOHANG) == game) break;
    }
    ::close(fd);
    return text;
}

}  // namespace e2e
