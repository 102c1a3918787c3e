// The SDL renderer's data for a texture: an SDL_Texture (static for pictures, a render target
// for render textures) and its sampling.
#pragma once

#include <SDL.h>

#include <memory>
#include <typeinfo>

#include "engine/render/AlphaMask.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlTexture final : public TextureBackend {
public:
    // `backend` as an SDL texture, or null when another renderer made it. An exact type check
    // (the class is final) in place of a dynamic_cast: it runs for every draw.
    static const SdlTexture* of(const TextureBackend* backend) {
        return backend && typeid(*backend) == typeid(SdlTexture) ? static_cast<const SdlTexture*>(backend) : nullptr;
    }

    // Takes ownership of `texture`; `alive` turns false when its renderer is destroyed (SDL then
    // frees the texture itself).
    SdlTexture(SDL_Texture* texture, int width, int height, bool isTarget, std::shared_ptr<bool> alive);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // Nearest sampling when aliased, linear otherwise.
    void setAliased(bool aliased) override;
    bool isAliased() const { return aliased_; }
    SDL_Texture* texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isTarget() const { return isTarget_; }
    // True when every pixel is fully opaque (a picture without transparency, such as a JPEG):
    // drawn at full opacity it needs no blending.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    // The picture's see-through texels, for sprites to leave out (none kept for an opaque one).
    const AlphaMask* alphaMask() const override { return mask_.get(); }
    void setAlphaMask(std::unique_ptr<AlphaMask> mask) { mask_ = std::move(mask); }
    // True when the texture belongs to the renderer whose liveness flag is `alive`.
    bool belongsTo(const std::shared_ptr<bool>& alive) const { return alive_ == alive; }

private:
    SDL_Texture* texture_;
    int width_, height_;
    bool isTarget_;
    bool opaque_ = false;
    bool aliased_ = false;
    std::unique_ptr<AlphaMask> mask_;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
