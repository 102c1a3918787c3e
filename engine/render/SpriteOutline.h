// The part of a sprite's rectangle worth drawing: the box around the texels that show anything.
// Blending a see-through texel changes no pixel yet costs the rasteriser as much as any other,
// and pictures kept untrimmed on a sheet (or loose) often carry wide see-through borders, so a
// sprite draws only its box. A box keeps the rectangle's two triangles: cutting the shape closer
// adds triangles whose edges cost the rasteriser more than the see-through corners they leave
// out.
//
// Two boxes, one per sampling: `exact` holds every visible texel whole (enough where texels are
// sampled nearest: a pixel outside it shows a see-through texel); `padded` also holds the half
// texel around each of them that linear sampling reads, so that a pixel outside it samples
// see-through texels alone and blends to nothing.
#pragma once

namespace engine {

class AlphaMask;

class SpriteOutline {
public:
    // A box as fractions of the rectangle: x from its left edge (0) to its right edge (1), y from
    // its top edge (0) to its bottom edge (1).
    struct Box {
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
        bool isWhole() const { return x0 == 0 && y0 == 0 && x1 == 1 && y1 == 1; }
        float area() const { return (x1 - x0) * (y1 - y0); }
    };

    // The outline of the rectangle of whole texels at (x, y), w x h, of the mask's picture
    // (origin top left); texels outside the picture count as see-through.
    static SpriteOutline of(const AlphaMask& mask, int x, int y, int w, int h);

    // Nothing in the rectangle shows: a draw with see-through blending can be left out.
    bool isEmpty() const { return empty_; }
    // Either box leaves out part of the rectangle.
    bool trims() const { return !empty_ && !(exact_.isWhole() && padded_.isWhole()); }
    const Box& exact() const { return exact_; }
    const Box& padded() const { return padded_; }

private:
    bool empty_ = false;
    Box exact_, padded_;
};

}  // namespace engine
