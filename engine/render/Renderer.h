// What the scene tree draws with. Nodes hand over textured or plain triangles in design points
// (960 x 640, origin bottom left); the backend maps them to its target with exact fit.
// Backends: NullRenderer (headless without screenshots: draws nothing, textures carry only
// their size) and the SDL renderer (window, and offscreen for headless screenshots).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class AlphaMask;
class Texture2D;

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    static const BlendFunc ALPHA_NON_PREMULTIPLIED, ADDITIVE, DISABLE;
};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::One, BlendFactor::Zero};

// One vertex: position in design points, colour (tint and opacity), texture coordinate 0..1
// with v = 0 at the top of the picture.
struct Vertex {
    Vec2 position;
    Color4B color;
    float u = 0, v = 0;
};

// The backend's own data for a texture (a GPU texture, a surface ...).
class TextureBackend {
public:
    virtual ~TextureBackend() = default;
    virtual void setAliased(bool /*aliased*/) {}
    // Which texels show anything, kept for a picture with see-through texels; nullptr otherwise
    // (an opaque picture, a render target, a backend that keeps no pixels).
    virtual const AlphaMask* alphaMask() const { return nullptr; }
};

// Part of a quad (bottom-left, bottom-right, top-left, top-right) as fractions of it: s along its
// bottom edge from the bottom-left corner, t up its left edge.
struct QuadPart {
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
};

// The corners of `part` of `quad`, in the quad's order, positions and texture coordinates alike
// (a sprite's quad is a parallelogram on screen and in the texture).
void quadPartCorners(const Vertex quad[4], const QuadPart& part, Vertex out[4]);

// A sprite's picture as it stands in the sprite's own space, before its node's transform: the box
// from (x0, y0) to (x1, y1) in points, the texture coordinates at its left, right, top and bottom
// edges (mirrors already applied), and one colour for all four corners.
struct SpriteQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    Color4B color;
    // The four corners laid by `world` into design points: bottom-left, bottom-right, top-left,
    // top-right.
    void corners(const AffineTransform& world, Vertex out[4]) const;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // True for the renderer that draws nothing.
    virtual bool isNull() const { return false; }

    // Loads an image file; returns its backend data and writes its size in pixels, or nullptr.
    virtual std::unique_ptr<TextureBackend> loadImage(const std::string& fullPath, int& width, int& height) = 0;
    // Makes a texture from RGBA8 pixels, rows top to bottom.
    virtual std::unique_ptr<TextureBackend> createTexture(int width, int height, const uint8_t* rgba) = 0;
    // Makes a texture that can be drawn into (see beginTarget).
    virtual std::unique_ptr<TextureBackend> createTarget(int width, int height) = 0;

    virtual void beginFrame(const Color4B& clear) = 0;
    // Draws `count` vertices as triangles (3 per triangle); texture may be null for plain colour.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count, BlendFunc blend) = 0;
    // Draws a quad given as bottom-left, bottom-right, top-left, top-right (as two triangles,
    // unless the backend has a quicker way).
    virtual void drawQuad(const Texture2D* texture, const Vertex quad[4], BlendFunc blend);
    // Draws part of a sprite's quad, under a blend that leaves see-through texels invisible:
    // `exact` where the backend samples nearest, `padded` otherwise (see SpriteOutline). The
    // default draws the padded part, right for any sampling.
    virtual void drawQuadPart(const Texture2D* texture, const Vertex quad[4], const QuadPart& exact,
                              const QuadPart& padded, BlendFunc blend);
    // Draws a sprite: `quad` laid by `world` into design points, whole (`exact` and `padded`
    // both null) or the parts of it drawQuadPart takes. The default lays out the corners and
    // hands them to drawQuad or drawQuadPart; a backend may go from the box to its output at once.
    virtual void drawSprite(const Texture2D* texture, const AffineTransform& world, const SpriteQuad& quad,
                            const QuadPart* exact, const QuadPart* padded, BlendFunc blend);
    virtual void endFrame() = 0;

    // Sends the following draws into `target` (a texture made by createTarget), whose design
    // space is its own size in points, origin bottom left. Targets nest.
    virtual void beginTarget(Texture2D* target) = 0;
    virtual void clearTarget(const Color4B& color) = 0;
    virtual void endTarget() = 0;

    // The last finished frame as RGBA8, rows top to bottom; false when nothing can be read.
    virtual bool readFrame(std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) { return false; }
    // Reads a target texture's pixels the same way.
    virtual bool readTarget(Texture2D* /*target*/, std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) {
        return false;
    }

    // The name of the backend (e.g. the SDL renderer's driver name).
    virtual std::string name() const = 0;
};

}  // namespace engine
