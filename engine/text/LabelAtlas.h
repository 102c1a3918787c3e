// A text drawn from a character map image: a grid of equal cells, read left to right and top to
// bottom, the first cell showing `startChar` and each next cell the next character code. With
// '.' first, the cells are ". / 0 1 2 ... 9" and so on, so "%d/" shows digits and the slash.
//
// Each character takes one cell of itemWidth x itemHeight points; the content size is
// (number of characters x itemWidth) x itemHeight. A character before startChar or past the
// last cell leaves its cell blank. A missing image logs one line (through the texture cache);
// the label keeps its size and draws nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              char startChar);
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight, char startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }

    // The cell of the map shown for `c`, in texture pixels (origin top left); false when the map
    // has no cell for it.
    bool cellFor(char c, Rect& cell) const;
    void draw(Renderer& renderer, const AffineTransform& world, const VisitState& state) override;

protected:
    LabelAtlas() = default;

private:
    std::string text_;
    RefPtr<Texture2D> texture_;
    int itemWidth_ = 0, itemHeight_ = 0;
    unsigned char startChar_ = 0;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<Vertex> vertices_;  // the last frame's quads, reused
};

}  // namespace engine
