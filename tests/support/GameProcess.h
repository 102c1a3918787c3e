// The holdline executable run as a child process, as a user or a tool runs it: its arguments as a
// list (no shell between), its output (stdout and stderr) into one log file, SDL's offscreen video
// and dummy audio unless the run says otherwise. start() leaves it running for a test that talks
// to it while it plays (a named pipe, a kill); run() waits for its end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace support {

// The words of `text`, split at spaces: "--frames 10 --lang en" as four arguments.
std::vector<std::string> words(const std::string& text);

struct Outcome {
    int status = -1;        // the exit status; 128 + the signal when one ended the run
    bool timedOut = false;  // the run outlasted its time limit and was killed
    std::string output;     // what it printed
};

class GameProcess {
public:
    // A run of holdline (or of `program`) whose output goes into `log`.
    explicit GameProcess(std::filesystem::path log);

    // Options of the run, each returning the run so they chain.
    GameProcess& program(std::string path);            // another executable (./run) in place of holdline
    GameProcess& inFolder(std::filesystem::path dir);  // the working folder of the run
    // An environment variable set for the run (nullopt: removed from its environment).
    GameProcess& env(const std::string& name, std::optional<std::string> value);
    GameProcess& appendLog();             // the log grows over runs in place of starting empty
    GameProcess& dropErrors();            // stderr goes nowhere: the log holds stdout alone
    GameProcess& timeLimit(int seconds);  // killed past it (run() only); 0, the default, waits for ever

    // Starts it with `args`; the process id.
    pid_t start(const std::vector<std::string>& args) const;
    // Starts it with `args` and waits for its end.
    Outcome run(const std::vector<std::string>& args) const;
    Outcome run(const std::string& args) const { return run(words(args)); }
    // Waits for a started run's end.
    Outcome wait(pid_t pid) const;
    // The outcome of a run that ended with the waitpid() status `raw`.
    Outcome finished(int raw) const;

private:
    std::filesystem::path log_;
    std::string program_;
    std::filesystem::path dir_;
    std::map<std::string, std::optional<std::string>> env_;
    bool append_ = false;
    bool dropErrors_ = false;
    int limit_ = 0;
};

}  // namespace support
