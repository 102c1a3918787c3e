/*
 * Finds, reads and parses a plist, logging either failure and returning a default Value.
 */
#include "engine/storage/PlistFile.h"

#include "engine/base/Log.h"
#include "engine/base/PlistParser.h"
#include "engine/storage/FileUtils.h"

namespace engine {

Value loadPlistFile(const std::string& name) {
    FileUtils& files = FileUtils::getInstance();
    // Checked first, since getStringFromFile() would log a missing file itself and hand the parser
    // empty text.
    if (!files.isFileExist(name)) {
        log("plist \"%s\": no such file (%s)", name.c_str(), files.fullPathForFilename(name).c_str());
        return Value();
    }
    Value out;
    std::string error;
    if (!parsePlist(files.getStringFromFile(name), out, error)) {
        log("plist \"%s\": %s", name.c_str(), error.c_str());
        return Value();
    }
    return out;
}

}  // namespace engine
