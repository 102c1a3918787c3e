/*
 * Stands in for a drawing backend by handing out empty texture objects, so code that needs a
 * texture and its size still runs. Only loadImage touches the disk, to take the size from the
 * file's header through readImageSize.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
class SizeOnly : public TextureBackend {};

uint32_t be32(const unsigned char* p) {
    // The casts come before the shifts so that a high first byte does not land in the sign bit of
    // an int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t be16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }
}  // namespace

bool NullRenderer::readImageSize(const std::string& fullPath, int& width, int& height) {
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    std::vector<unsigned char> head(64 * 1024);
    size_t n = std::fread(head.data(), 1, head.size(), f);
    std::fclose(f);
    head.resize(n);
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG has its 8-byte signature, then the first chunk's length and type, so the width starts
    // at byte 16 and the height at byte 20. Bytes 00 00 03 C0 give 960.
    if (n >= 24 && std::equal(png, png + 8, head.begin())) {
        width = static_cast<int>(be32(&head[16]));
        height = static_cast<int>(be32(&head[20]));
        return width > 0 && height > 0;
    }
    if (n >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        // Walk the JPEG markers to the first start-of-frame.
        size_t i = 2;
        // The bound keeps the furthest byte read below, head[i + 8], inside the data.
        while (i + 9 < n) {
            if (head[i] != 0xFF) return false;
            unsigned char marker = head[i + 1];
            // A marker may be preceded by extra 0xFF fill bytes; step over them one at a time.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            uint16_t len = be16(&head[i + 2]);
            // C4, C8 and CC lie in the same range but do not start a frame.
            bool sof = (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                height = be16(&head[i + 5]);
                width = be16(&head[i + 7]);
                return width > 0 && height > 0;
            }
            // The length counts its own two bytes but not the marker's two: a segment at 2 with
            // length 16 is followed by one at 20.
            i += 2 + len;
        }
    }
    return false;
}

std::unique_ptr<TextureBackend> NullRenderer::loadImage(const std::string& fullPath, int& width, int& height) {
    if (!readImageSize(fullPath, width, height)) return nullptr;
    return std::make_unique<SizeOnly>();
}

std::unique_ptr<TextureBackend> NullRenderer::createTexture(int, int, const uint8_t*) {
    return std::make_unique<SizeOnly>();
}
std::unique_ptr<TextureBackend> NullRenderer::createTarget(int, int) { return std::make_unique<SizeOnly>(); }

}  // namespace engine
