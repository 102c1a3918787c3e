/*
 * Creates a named pipe and collects what the game writes to it, polling in short steps so that a
 * game that ends early or stays silent cannot block the test.
 */
#include "DumpPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace support {

DumpPipe::DumpPipe(std::filesystem::path path) : path_(std::move(path)) { ::mkfifo(path_.c_str(), 0600); }

std::string DumpPipe::read(pid_t game) const {
    // Without O_NONBLOCK this open would wait until a writer appears.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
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
            // Zero bytes can also mean that no writer has come yet, so only data seen earlier
            // makes it the end.
            if (n == 0 && connected) break;  // the game closed its end: the dump is whole
        }
        int status = 0;
        // This collects the exit status of the game, so a later wait cannot get it again.
        if (!connected && ::waitpid(game, &status, WNOHANG) == game) break;
    }
    ::close(fd);
    return text;
}

}  // namespace support
