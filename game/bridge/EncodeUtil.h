// The text table: every text the player reads, looked up by a short key.
//
// Text asset format ("localinfo/Utf8CodeInfo.txt" or its "-en" form): UTF-8 bytes, read whole
// and cut at the first NUL. Lines end at each line feed; a carriage return right before a line
// feed belongs to the line end and is dropped, any other byte stays. The piece after the last
// line feed is a line of its own. The first line is a header. Every later line is
// "KEY TEXT": the key runs up to the first space, the text is everything after it (inner and
// trailing spaces included). A line without a space, or whose first space is its last byte, is
// skipped; a later line with the same key replaces the earlier text.
#pragma once

#include <string>

class EncodeUtil {
public:
    // Reads the text asset at `path` into the table; false when it holds no line feed at all.
    static bool LoadUTF8Code(const char* path);
    // The text stored under `key`, or "Not found !!!".
    static std::string strToUTF8(const char* key);
    // Empties the table (tests load several assets in one process).
    static void clearTable();
};
