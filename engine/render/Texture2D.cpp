/*
 * Builds autoreleased textures around a backend's data, passes the sampling mode on to that
 * backend, and works out sprite outlines from its alpha mask, keeping each one by rectangle.
 */
#include "engine/render/Texture2D.h"

#include <cmath>

#include "engine/render/AlphaMask.h"

namespace engine {

Texture2D* Texture2D::create(std::unique_ptr<TextureBackend> backend, int pixelsWide, int pixelsHigh) {
    auto* t = new Texture2D(std::move(backend), pixelsWide, pixelsHigh);
    t->autorelease();
    return t;
}

void Texture2D::setAliasTexParameters() {
    aliased_ = true;
    if (backend_) backend_->setAliased(true);
}

void Texture2D::setAntiAliasTexParameters() {
    aliased_ = false;
    if (backend_) backend_->setAliased(false);
}

const SpriteOutline* Texture2D::outlineOf(const Rect& rect) const {
    const AlphaMask* mask = backend_ ? backend_->alphaMask() : nullptr;
    if (!mask) return nullptr;
    const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // Fractions are refused here, so the casts to int below lose nothing: x = 2.5 has floor 2 and
    // yields nullptr.
    if (x != std::floor(x) || y != std::floor(y) || w != std::floor(w) || h != std::floor(h)) return nullptr;
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > static_cast<float>(mask->width()) ||
        y + h > static_cast<float>(mask->height()))
        return nullptr;
    const std::array<int, 4> key{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    auto it = outlines_.find(key);
    if (it == outlines_.end())
        it = outlines_.emplace(key, SpriteOutline::of(*mask, key[0], key[1], key[2], key[3])).first;
    // Later insertions do not move the nodes of a std::map, so the pointer stays good as long as
    // this texture lives.
    return &it->second;
}

}  // namespace engine
