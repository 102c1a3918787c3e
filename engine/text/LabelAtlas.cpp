/*
 * Draws a string as textured quads cut from a grid image. init stores the grid and loads the
 * image, and setString derives the content size from the text length alone, so layout does not
 * depend on the image. draw asks cellFor for the cell of each character, gathers the quads in
 * vertices_ and submits them in one call. A character here is one byte, so a multi-byte UTF-8
 * character takes several places.
 */
#include "engine/text/LabelAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               char startChar) {
    return createWithInit(new LabelAtlas(), text, charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      char startChar) {
    // Negative sizes become zero, and cellFor then refuses every character before it divides by
    // them.
    itemWidth_ = std::max(0, itemWidth);
    itemHeight_ = std::max(0, itemHeight);
    // Kept unsigned so that codes above 127 do not turn negative in the subtraction in cellFor.
    startChar_ = static_cast<unsigned char>(startChar);
    texture_ = TextureCache::getInstance().addImage(charMapFile);
    text_.clear();
    // Needs the item sizes set above to work out the content size.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize({static_cast<float>(text_.size() * itemWidth_), static_cast<float>(itemHeight_)});
}

// In a map of 128 x 40 pixels with 16 x 20 cells starting at '.', there are 8 columns and 2 rows.
// '7' has index 55 - 46 = 9, so column 1 of row 1, and its cell starts at (16, 20).
bool LabelAtlas::cellFor(char c, Rect& cell) const {
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return false;
    // Whole cells only: a partial column or row at the edge of the image is not used.
    const int columns = texture_->getPixelsWide() / itemWidth_;
    const int rows = texture_->getPixelsHigh() / itemHeight_;
    const int index = static_cast<int>(static_cast<unsigned char>(c)) - startChar_;
    // An image narrower than one cell has no columns; testing that here keeps the modulo and
    // division below from dividing by zero.
    if (columns <= 0 || index < 0 || index >= columns * rows) return false;
    cell = Rect(static_cast<float>(index % columns * itemWidth_), static_cast<float>(index / columns * itemHeight_),
                static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
    return true;
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) {
    if (!texture_ || text_.empty()) return;
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    // Adding 0.5 rounds to the nearest step: an opacity of 0.5 becomes 128.
    const Color4B color{state.color.r, state.color.g, state.color.b,
                        static_cast<uint8_t>(state.opacity * 255.0f + 0.5f)};
    std::vector<Vertex>& vertices = vertices_;  // kept between frames: drawing allocates nothing
    vertices.clear();
    vertices.reserve(text_.size() * 6);
    for (size_t i = 0; i < text_.size(); ++i) {
        Rect cell;
        // The place comes from i, so a character without a cell leaves a gap and the ones after it
        // do not move up.
        if (!cellFor(text_[i], cell)) continue;
        const float x0 = static_cast<float>(i * itemWidth_), x1 = x0 + itemWidth_;
        const float y0 = 0, y1 = static_cast<float>(itemHeight_);
        const float u0 = cell.getMinX() / tw, u1 = cell.getMaxX() / tw;
        // Texture rows count from the top, so the lower corners of the quad take the cell's larger
        // y.
        const float vTop = cell.getMinY() / th, vBottom = cell.getMaxY() / th;
        const Vertex bl{world.apply({x0, y0}), color, u0, vBottom};
        const Vertex br{world.apply({x1, y0}), color, u1, vBottom};
        const Vertex tl{world.apply({x0, y1}), color, u0, vTop};
        const Vertex tr{world.apply({x1, y1}), color, u1, vTop};
        // Two triangles that share the diagonal from top left to bottom right.
        vertices.insert(vertices.end(), {bl, br, tl, tl, br, tr});
    }
    if (!vertices.empty()) renderer.drawTriangles(texture_.get(), vertices.data(), vertices.size(), blend_);
}

}  // namespace engine
