// The renderer of headless runs without screenshots: draws nothing; a loaded image carries only
// its size, read from the PNG or JPEG header without decoding the pixels.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    bool isNull() const override { return true; }
    std::unique_ptr<TextureBackend> loadImage(const std::string& fullPath, int& width, int& height) override;
    std::unique_ptr<TextureBackend> createTexture(int width, int height, const uint8_t* rgba) override;
    std::unique_ptr<TextureBackend> createTarget(int width, int height) override;
    void beginFrame(const Color4B&) override {}
    void drawTriangles(const Texture2D*, const Vertex*, size_t, BlendFunc) override {}
    void endFrame() override {}
    void beginTarget(Texture2D*) override {}
    void clearTarget(const Color4B&) override {}
    void endTarget() override {}
    std::string name() const override { return "null"; }

    // Reads the pixel size of a PNG or JPEG file from its header; false when it is neither.
    static bool readImageSize(const std::string& fullPath, int& width, int& height);
};

}  // namespace engine
