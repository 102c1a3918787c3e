// Draws whose texels land one to one on whole output pixels go out with nearest sampling (what
// linear sampling gives there, for less fill work); every other draw keeps linear sampling, and
// each draw of one texture gets its own sampling within a frame.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestFixture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

using namespace engine;
using namespace rendertest;

namespace {

class RenderSamplingTest : public RenderTest {
protected:
    // Two triangles of a w x h rectangle at (x, y) in design points, showing the texture's
    // pixels (u0, v0) .. (u1, v1) of a tw x th texture (v from the top); `turned`: a quarter turn.
    static std::vector<Vertex> quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                                    float tw, float th, bool turned = false) {
        const Color4B c{255, 255, 255, 255};
        Vertex bl{{x, y}, c, u0 / tw, v1 / th}, br{{x + w, y}, c, u1 / tw, v1 / th};
        Vertex tl{{x, y + h}, c, u0 / tw, v0 / th}, tr{{x + w, y + h}, c, u1 / tw, v0 / th};
        if (turned) {
            // the picture's left edge along the quad's bottom
            const Vertex oldBl = bl;
            bl = {bl.position, c, tl.u, tl.v};
            tl = {tl.position, c, tr.u, tr.v};
            tr = {tr.position, c, br.u, br.v};
            br = {br.position, c, oldBl.u, oldBl.v};
        }
        return {bl, br, tl, tl, br, tr};
    }

    // Columns of one pixel, black and white in turn, fully opaque.
    Texture2D* stripes(int w, int h) {
        std::vector<uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t v = x % 2 ? 255 : 0;
                px.insert(px.end(), {v, v, v, 255});
            }
        return Texture2D::create(renderer().createTexture(w, h, px.data()), w, h);
    }
};

TEST_F(RenderSamplingTest, OnlyTexelsOnWholePixelsAreSampledNearest) {
    Texture2D* small = stripes(16, 16);
    Texture2D* aliased = stripes(16, 16);
    aliased->setAliasTexParameters();
    // The size of the units' sheet: texture coordinates of a frame near its far corner carry
    // rounding that a frame drawn far from the origin must not take for an offset.
    Texture2D* sheet = Texture2D::create(renderer().createTexture(2045, 1864, nullptr), 2045, 1864);
    // A lone triangle (text, shapes) is judged on its own, not as half of an upright quad.
    const auto triangle = [](std::vector<Vertex> v) { return std::vector<Vertex>(v.begin(), v.begin() + 3); };
    // A quad on whole pixels whose fourth corner is pulled right: its second half is stretched.
    std::vector<Vertex> pulled = quad(10, 20, 16, 16, 0, 0, 16, 16, 16, 16);
    pulled[5].position.x += 8;
    struct Case {
        const char* what;
        Texture2D* texture;
        std::vector<Vertex> vertices;
        SDL_ScaleMode expected;
    };
    const Case cases[] = {
        {"whole pixels", small, quad(10, 20, 16, 16, 0, 0, 16, 16, 16, 16), SDL_ScaleModeNearest},
        {"half a pixel right", small, quad(10.5f, 20, 16, 16, 0, 0, 16, 16, 16, 16), SDL_ScaleModeLinear},
        {"half a pixel up", small, quad(10, 20.5f, 16, 16, 0, 0, 16, 16, 16, 16), SDL_ScaleModeLinear},
        {"twice the size", small, quad(10, 20, 32, 32, 0, 0, 16, 16, 16, 16), SDL_ScaleModeLinear},
        {"twice as high", small, quad(10, 20, 16, 32, 0, 0, 16, 16, 16, 16), SDL_ScaleModeLinear},
        {"one pixel short", small, quad(10, 20, 15, 16, 0, 0, 16, 16, 16, 16), SDL_ScaleModeLinear},
        {"mirrored", small, quad(10, 20, 16, 16, 16, 0, 0, 16, 16, 16), SDL_ScaleModeNearest},
        {"upside down", small, quad(10, 20, 16, 16, 0, 16, 16, 0, 16, 16), SDL_ScaleModeNearest},
        {"fourth corner pulled", small, pulled, SDL_ScaleModeLinear},
        {"one triangle on whole pixels", small, triangle(quad(10, 20, 16, 16, 0, 0, 16, 16, 16, 16)),
         SDL_ScaleModeNearest},
        {"one triangle half a pixel right", small, triangle(quad(10.5f, 20, 16, 16, 0, 0, 16, 16, 16, 16)),
         SDL_ScaleModeLinear},
        {"one triangle twice as high", small, triangle(quad(10, 20, 16, 32, 0, 0, 16, 16, 16, 16)),
         SDL_ScaleModeLinear},
        {"one triangle twice as wide", small, triangle(quad(10, 20, 32, 16, 0, 0, 16, 16, 16, 16)),
         SDL_ScaleModeLinear},
        {"a quarter turn", small, quad(10, 20, 16, 16, 0, 0, 16, 16, 16, 16, true), SDL_ScaleModeLinear},
        {"aliased, off the pixels", aliased, quad(10.5f, 20, 32, 32, 0, 0, 16, 16, 16, 16), SDL_ScaleModeNearest},
        {"sheet frame far out", sheet, quad(564, 20, 56, 24, 520, 1816, 576, 1840, 2045, 1864), SDL_ScaleModeNearest},
        {"sheet frame a tenth off", sheet, quad(564.1f, 20, 56, 24, 520, 1816, 576, 1840, 2045, 1864),
         SDL_ScaleModeLinear},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renderer().scaleModeFor(c.texture, c.vertices.data(), c.vertices.size()), c.expected) << c.what;
}

TEST_F(RenderSamplingTest, EachDrawOfOneTextureKeepsItsOwnSamplingInAFrame) {
    Texture2D* t = stripes(16, 16);
    // Drawn one after the other from the same texture: on whole pixels, half a pixel right, on
    // whole pixels again. A sampling that leaked from one draw to the next would show sharp
    // stripes where they must blur, or grey where they must be sharp.
    auto* scene = Scene::create();
    for (float x : {100.0f, 300.5f, 500.0f}) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setAnchorPoint({0, 0});
        s->setPosition(x, 100);
        scene->addChild(s);
    }
    const Frame f = drawFrame(scene);
    for (float x : {100.0f, 500.0f}) {
        // columns 4 and 5 of the picture: black, then white
        EXPECT_TRUE(near(f.at(x + 4.5f, 108), {0, 0, 0, 255}, 0)) << "sharp at " << x;
        EXPECT_TRUE(near(f.at(x + 5.5f, 108), {255, 255, 255, 255}, 0)) << "sharp at " << x;
    }
    // Half a pixel right, linear sampling reads two columns at once: grey.
    for (float dx : {4.5f, 5.5f}) {
        const Rgba grey = f.at(300.5f + dx, 108);
        EXPECT_GT(grey.r, 100) << "blurred at " << dx;
        EXPECT_LT(grey.r, 155) << "blurred at " << dx;
    }
}

// Draws one quad straight through the renderer: its corners as given, in world points.
class QuadNode : public Node {
public:
    QuadNode(Texture2D* texture, std::vector<Vertex> corners) : texture_(texture), corners_(std::move(corners)) {}
    void draw(Renderer& renderer, const AffineTransform&, const VisitState&) override {
        renderer.drawQuad(texture_, corners_.data(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }

private:
    Texture2D* texture_;
    std::vector<Vertex> corners_;
};

TEST_F(RenderSamplingTest, AQuadWhoseSecondHalfIsStretchedKeepsLinearSampling) {
    Texture2D* t = stripes(16, 16);
    // On whole pixels, but the top-right corner pulled 9 points right: the upper half of the
    // quad stretches the stripes, where linear sampling mixes neighbouring columns.
    const Color4B c{255, 255, 255, 255};
    std::vector<Vertex> corners{
        {{100, 100}, c, 0, 1}, {{116, 100}, c, 1, 1}, {{100, 116}, c, 0, 0}, {{125, 116}, c, 1, 0}};
    auto* scene = Scene::create();
    auto* node = new QuadNode(t, corners);
    node->autorelease();
    scene->addChild(node);
    const Frame f = drawFrame(scene);
    int mixed = 0;
    for (float x = 101; x < 124; x += 1)
        for (float y : {113.5f, 114.5f, 115.5f}) {
            const Rgba p = f.at(x + 0.5f, y);
            if (p.r > 20 && p.r < 235) ++mixed;
        }
    EXPECT_GT(mixed, 0) << "the stretched half shows only pure black and white: sampled nearest";
}

}  // namespace
