/*
 * Creates autoreleased textures and switches their sampling; the flag is recorded even without a
 * backend, so a texture that carries only its size still reports the last choice.
 */
#include "engine/render/Texture2D.h"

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

}  // namespace engine
