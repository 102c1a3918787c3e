/*
 * Ties the texture's destruction and its scale mode to a liveness flag shared with the renderer,
 * so neither SDL call is made on a texture that went away with it.
 */
#include "engine/platform/sdl/SdlTexture.h"

namespace engine {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, bool isTarget, std::shared_ptr<bool> alive)
    : texture_(texture), width_(width), height_(height), isTarget_(isTarget), alive_(std::move(alive)) {
    setAliased(false);
}

SdlTexture::~SdlTexture() {
    if (texture_ && alive_ && *alive_) SDL_DestroyTexture(texture_);
}

void SdlTexture::setAliased(bool aliased) {
    aliased_ = aliased;
    if (texture_ && alive_ && *alive_)
        SDL_SetTextureScaleMode(texture_, aliased ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

}  // namespace engine
