#include "bridge/EncodeUtil.h"

#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {
// Filled once at launch, read by every scene afterwards.
std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> t;
    return t;
}

// Stores one "KEY TEXT" line; lines without a key and a text are skipped.
void addEntry(std::string_view line) {
    const size_t space = line.find(' ');
    if (space == std::string_view::npos || space + 1 == line.size()) return;
    table()[std::string(line.substr(0, space))] = std::string(line.substr(space + 1));
}
}  // namespace

bool EncodeUtil::LoadUTF8Code(const char* path) {
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(path);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    text = text.substr(0, text.find('\0'));
    // The first line is a header: a table without a line after it holds no text at all, and
    // every label would read "Not found !!!". Said once, naming the file (a missing file the
    // file reader has named already).
    if (text.find('\n') == std::string_view::npos) {
        if (engine::FileUtils::getInstance().isFileExist(path))
            engine::log("EncodeUtil: the text table \"%s\" %s", path, bytes.empty() ? "is empty" : "holds no entries");
        return false;
    }

    bool header = true;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only a line feed's own carriage return goes; a file with bare line feeds keeps every byte.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!header) addEntry(line);
        header = false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::string EncodeUtil::strToUTF8(const char* key) {
    auto it = table().find(key ? key : "");
    return it == table().end() ? std::string("Not found !!!") : it->second;
}

void EncodeUtil::clearTable() { table().clear(); }
