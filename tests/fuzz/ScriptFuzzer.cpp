// Any bytes as a headless runner script.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/headless/Script.h"

// Copies the input bytes, zeros included, into one string and parses it; events and error are
// dropped, crashes count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<engine::ScriptEvent> events;
    std::string error;
    engine::Script::parse(std::string(reinterpret_cast<const char*>(data), size), events, error);
    return 0;
}
