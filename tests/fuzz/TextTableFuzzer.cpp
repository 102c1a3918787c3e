// Any bytes as the game's text table, then a lookup of a key and of a missing one.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "bridge/EncodeUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput("table.txt", data, size);
    EncodeUtil::clearTable();
    EncodeUtil::LoadUTF8Code(path.c_str());
    EncodeUtil::strToUTF8("Reward1");
    EncodeUtil::strToUTF8(nullptr);
    return 0;
}
