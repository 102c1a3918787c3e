// Whether a PNG or JPEG file ends where its format says it ends: a picture cut short by a
// broken copy or download still decodes, the missing part drawn blank, so the cut is found by
// its missing end marker (PNG's IEND chunk, JPEG's end-of-image marker).
#pragma once

#include <string>

namespace engine {

// True when `fullPath` is a PNG or JPEG file without its end marker; false for a whole picture,
// for another format and for a file that cannot be read (the loader reports those itself).
bool isImageCutShort(const std::string& fullPath);

}  // namespace engine
