#include "engine/render/ImageEnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

bool isImageCutShort(const std::string& fullPath) {
    std::FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    unsigned char head[8] = {};
    const size_t headBytes = std::fread(head, 1, sizeof head, f);
    // The last kilobyte: a JPEG may carry a few bytes of padding after its end marker.
    std::vector<unsigned char> tail(1024);
    long size = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    const long from = std::max(0L, size - static_cast<long>(tail.size()));
    size_t tailBytes = 0;
    if (std::fseek(f, from, SEEK_SET) == 0) tailBytes = std::fread(tail.data(), 1, tail.size(), f);
    std::fclose(f);
    tail.resize(tailBytes);

    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (headBytes == 8 && std::memcmp(head, kPng, 8) == 0) {
        // The IEND chunk: no data, its type, and the CRC of the type.
        static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        return tail.size() < 12 || std::memcmp(tail.data() + tail.size() - 12, kEnd, 12) != 0;
    }
    if (headBytes >= 2 && head[0] == 0xFF && head[1] == 0xD8) {
        for (size_t i = tail.size(); i >= 2; --i)
            if (tail[i - 2] == 0xFF && tail[i - 1] == 0xD9) return false;
        return true;
    }
    return false;
}

}  // namespace engine
