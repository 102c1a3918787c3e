// The engine's debug log: printf-style lines to stderr, one line per call.
// Tests can install a sink to read what was logged.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one line (a trailing newline is added). Format as printf.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where lines go (nullptr restores stderr). Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
