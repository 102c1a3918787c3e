// A renderer for the text, menu and particle tests: draws nothing like the null renderer, but
// counts as a real one (so the director draws every frame) and keeps every texture it made
// and every batch of triangles it was handed.
#pragma once

#include <vector>

#include "engine/render/NullRenderer.h"

namespace engine::test {

class CapturingRenderer : public NullRenderer {
public:
    struct Made {
        int width, height;
        std::vector<uint8_t> rgba;
    };
    struct Batch {
        const Texture2D* texture;
        std::vector<Vertex> vertices;
        BlendFunc blend;
    };

    bool isNull() const override { return false; }
    std::unique_ptr<TextureBackend> createTexture(int width, int height, const uint8_t* rgba) override {
        made.push_back({width, height, std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(width) * height * 4)});
        return NullRenderer::createTexture(width, height, rgba);
    }
    void drawTriangles(const Texture2D* texture, const Vertex* v, size_t count, BlendFunc blend) override {
        batches.push_back({texture, std::vector<Vertex>(v, v + count), blend});
    }

    std::vector<Made> made;
    std::vector<Batch> batches;
};

}  // namespace engine::test
