// Pictures drawn for real through the offscreen GL renderer, for the tests that read pixels back.
// A texture made before the renderer is set carries no pixels, so the cached textures and frames
// go on either side and whatever loads next makes them again through the renderer.
#pragma once

#include "../engine/RenderTestFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace realpictures {

inline void dropImages() {
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

// From here on the director draws through the offscreen renderer, on images it makes again.
inline void start() {
    dropImages();
    engine::Director::getInstance().setRenderer(&rendertest::offscreenRenderer());
}

// Back to no renderer; the images it made go first, so the next suite loads its own.
inline void stop() {
    dropImages();
    engine::Director::getInstance().setRenderer(nullptr);
}

}  // namespace realpictures
