// Reads Apple XML property lists into a Value.
//
// Accepted format:
//   <?xml ...?> and <!DOCTYPE ...> are optional; the document element must be
//   <plist> holding exactly one value element. Value elements:
//     <dict>     <key>name</key> followed by one value, repeated; a later key
//                with the same name replaces the earlier one       -> Map
//     <array>    any number of values                              -> Array
//     <string>   text, kept byte for byte (may be empty)           -> String
//     <integer>  decimal, optional sign                            -> Integer
//     <real>     decimal or exponent form                          -> Real
//     <true/> <false/>                                             -> Bool
//     <date> <data>  kept as their text (no decoding)              -> String
//   Anything else (an unknown element, a key without a value, a value without
//   a key in a dict, a number that does not parse, broken XML) makes the whole
//   document malformed: nothing half-read is handed out.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Parses a plist held in memory. On failure returns false, leaves `out` Null and
// puts a one-line reason into `error`.
bool parsePlist(const std::string& xml, Value& out, std::string& error);

}  // namespace engine
