/*
 * Runs a program as a child process with its output sent to a log file, then reports how it ended
 * together with that log. The chained setters only store options; start() applies them in the
 * child after the fork, and wait() reaps it and builds the outcome. run() does both in one call.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "Files.h"

namespace support {

// Splits on whitespace alone; quotes have no meaning, so an argument containing a space cannot be
// written this way.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

GameProcess::GameProcess(std::filesystem::path log) : log_(std::move(log)), program_(HOLDLINE_EXE) {
    // These defaults need no display or sound device, and env() can replace them.
    env_["SDL_VIDEODRIVER"] = "offscreen";
    env_["SDL_AUDIODRIVER"] = "dummy";
}

GameProcess& GameProcess::program(std::string path) {
    program_ = std::move(path);
    return *this;
}

GameProcess& GameProcess::inFolder(std::filesystem::path dir) {
    dir_ = std::move(dir);
    return *this;
}

GameProcess& GameProcess::env(const std::string& name, std::optional<std::string> value) {
    // An empty optional stays in the map as an order to unset the variable in the child.
    env_[name] = std::move(value);
    return *this;
}

GameProcess& GameProcess::appendLog() {
    append_ = true;
    return *this;
}

GameProcess& GameProcess::dropErrors() {
    dropErrors_ = true;
    return *this;
}

GameProcess& GameProcess::timeLimit(int seconds) {
    limit_ = seconds;
    return *this;
}

pid_t GameProcess::start(const std::vector<std::string>& args) const {
    // Everything the child needs is made before the fork: after it only system calls run.
    std::vector<std::string> all = {program_};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not change or go away before execv.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = log_.string(), dir = dir_.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Opened before the chdir, so a relative log path counts from the caller's folder, while a
        // relative program path counts from the new one.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | (append_ ? O_APPEND : O_TRUNC), 0644);
        // _Exit skips the exit handlers and stream buffers copied from the test process.
        if (out < 0) std::_Exit(126);
        ::dup2(out, 1);
        const int errors = dropErrors_ ? ::open("/dev/null", O_WRONLY) : out;
        ::dup2(errors < 0 ? out : errors, 2);
        if (!dir.empty() && ::chdir(dir.c_str()) != 0) std::_Exit(126);
        for (const auto& [name, value] : env_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    return pid;
}

Outcome GameProcess::run(const std::vector<std::string>& args) const { return wait(start(args)); }

Outcome GameProcess::wait(pid_t pid) const {
    int raw = 0;
    // A limit of zero or less waits for as long as the child runs.
    if (limit_ <= 0) {
        ::waitpid(pid, &raw, 0);
        return finished(raw);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_);
    while (::waitpid(pid, &raw, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            // Reaped after SIGKILL, the child normally reports 128 + 9 = 137.
            Outcome o = finished(raw);
            o.timedOut = true;
            return o;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return finished(raw);
}

Outcome GameProcess::finished(int raw) const {
    Outcome o;
    // An exit code passes through as it is, and death by a signal becomes 128 plus its number, so
    // signal 11 gives 139.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    // With appendLog() this includes what earlier runs left in the same file.
    o.output = slurp(log_);
    return o;
}

}  // namespace support
