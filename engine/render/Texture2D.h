// A picture the renderer can draw: its size in pixels (equal to points in our design) and the
// backend's data. In headless runs without drawing it carries only its size.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteOutline.h"

namespace engine {

class Texture2D : public Ref {
public:
    static Texture2D* create(std::unique_ptr<TextureBackend> backend, int pixelsWide, int pixelsHigh);
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Nearest-neighbour sampling (crisp pixels) or linear sampling (the default).
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    bool isAliased() const { return aliased_; }
    TextureBackend* backend() const { return backend_.get(); }
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& p) { path_ = p; }
    // The outline of the texture rectangle `rect` (texture pixels, origin top left), worked out
    // once from the backend's alpha mask; nullptr when the backend keeps none or the rectangle is
    // not made of whole texels inside the texture.
    const SpriteOutline* outlineOf(const Rect& rect) const;

private:
    Texture2D(std::unique_ptr<TextureBackend> b, int w, int h) : backend_(std::move(b)), width_(w), height_(h) {}
    std::unique_ptr<TextureBackend> backend_;
    int width_, height_;
    bool aliased_ = false;
    std::string path_;
    mutable std::map<std::array<int, 4>, SpriteOutline> outlines_;
};

}  // namespace engine
