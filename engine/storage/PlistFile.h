// Plist files read from the resources: FileUtils finds and reads the file, the parser in
// engine/base turns its text into a Value.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Reads and parses a plist through FileUtils. A missing or malformed file gives
// a Null Value and one log line naming the file and the problem.
Value loadPlistFile(const std::string& name);

}  // namespace engine
