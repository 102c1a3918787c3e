// Shared set-up of the render tests: the engine draws with a real SDL renderer offscreen
// (SDL's offscreen video driver and the opengl renderer) and the tests read the pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "support/ProcessReset.h"

namespace rendertest {

// Draws scenes through the director with a real offscreen renderer and reads the pixels back for
// colour checks. A test makes its textures with solid(), hands a scene to drawFrame() and compares
// points of the returned Frame using near(). The texture and sprite-frame caches are shared by the
// whole process, so both SetUp() and TearDown() empty them. Drawing, reading back and texture
// creation all go through renderer(), which a derived fixture can override.
struct Rgba {
    int r, g, b, a;
};

// A frame read back, addressed in design points of its own size (y up).
struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    float designW = 960, designH = 640;

    // Rows are stored top first, so y is flipped, and truncation picks the pixel that holds the
    // point. In a 960 x 640 frame, (10.5, 639.5) is column 10, row 0; y = 0 gives row 640, which
    // is outside, as x = 960 is.
    Rgba at(float x, float y) const {
        const int col = static_cast<int>(x * width / designW);
        const int row = static_cast<int>((designH - y) * height / designH);
        if (col < 0 || row < 0 || col >= width || row >= height) return {-1, -1, -1, -1};
        const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + col) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// True when the colour channels are within `tolerance` of the expected ones.
inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 3) {
    // Alpha takes no part: {0, 255, 0, 128} matches GREEN.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
}

inline engine::SdlRenderer& offscreenRenderer() {
    // Built on the first call and then shared by later callers until the process exits.
    static std::unique_ptr<engine::SdlRenderer> r = engine::SdlRenderer::createOffscreen(960, 640);
    if (!r) {
        ADD_FAILURE() << "no offscreen SDL renderer (SDL_VIDEODRIVER=offscreen and Mesa GL are needed)";
        // ADD_FAILURE only records the failure and carries on, but a reference must be returned
        // and there is no renderer to refer to.
        std::abort();
    }
    return *r;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::resetProcess(support::kScenes);
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_FIXTURES);
        engine::Director::getInstance().setRenderer(&renderer());
        logged_.clear();
        previousSink_ = engine::setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        engine::setLogSink(previousSink_);
        support::resetProcess(support::kScenes);
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::Director::getInstance().setRenderer(nullptr);
    }
    virtual engine::SdlRenderer& renderer() { return offscreenRenderer(); }

    // Runs `scene` for one frame and reads what was drawn.
    Frame drawFrame(engine::Scene* scene) {
        auto& d = engine::Director::getInstance();
        if (d.getRunningScene())
            d.replaceScene(scene);
        else
            d.runWithScene(scene);
        d.mainLoopStep(engine::Director::kFixedStep);
        Frame f;
        // gtest's ASSERT macros return without a value, so a function that returns a Frame has to
        // use EXPECT.
        EXPECT_TRUE(renderer().readFrame(f.rgba, f.width, f.height));
        return f;
    }

    // A texture of one colour.
    engine::Texture2D* solid(Rgba c, int w = 16, int h = 16) {
        std::vector<uint8_t> px;
        for (int i = 0; i < w * h; ++i)
            px.insert(px.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
                                 static_cast<uint8_t>(c.a)});
        return engine::Texture2D::create(renderer().createTexture(w, h, px.data()), w, h);
    }

    std::vector<std::string> logged_;
    engine::LogSink previousSink_;
};

constexpr Rgba RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255},
    BLACK{0, 0, 0, 255};

}  // namespace rendertest
