// Which texels of a picture show anything: one bit per texel, set where alpha is above zero.
// Kept beside a texture that has transparent texels, so that a sprite can leave out the parts of
// its rectangle that show nothing (see SpriteOutline).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class AlphaMask {
public:
    // From RGBA8 pixels, rows top to bottom, `pitch` bytes apart.
    AlphaMask(int width, int height, const uint8_t* rgba, int pitch);
    int width() const { return width_; }
    int height() const { return height_; }
    bool visible(int x, int y) const {
        return (bits_[static_cast<size_t>(y) * words_ + static_cast<size_t>(x) / 64] >> (x % 64)) & 1u;
    }
    // The first and last visible texel of row `y` within columns [x0, x1); false when none is.
    bool rowSpan(int y, int x0, int x1, int& first, int& last) const;

private:
    int width_, height_;
    size_t words_;  // 64-bit words per row
    std::vector<uint64_t> bits_;
};

}  // namespace engine
