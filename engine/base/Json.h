// Writes a Value as JSON (maps with sorted keys, two-space indentation), for state dumps.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

std::string toJson(const Value& value, int indent = 0);

}  // namespace engine
