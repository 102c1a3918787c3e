// Drawing cost of a busy battle: 2,000 sprites, offscreen at 960 x 640 (the headless screenshot
// path) and through a window's renderer (the desktop path; without a display it is an offscreen
// window, which still goes through SDL's window code). "batched:1" takes every frame from one
// sheet, so the whole screen is one draw call; "batched:0" alternates between two pictures of
// the same frames, so every sprite is a call of its own: what putting pictures in one sheet buys.
// Run: SDL_VIDEODRIVER=offscreen build/release/bench/bench_render
#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;

// A 256 x 256 sheet of 16 frames of 64 x 64, each a coloured disc on a clear ground.
Texture2D* makeSheet(Renderer& r) {
    std::vector<uint8_t> px(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int fx = x % 64 - 32, fy = y % 64 - 32, frame = (y / 64) * 4 + x / 64;
            uint8_t* p = &px[(y * 256 + x) * 4];
            const bool inside = fx * fx + fy * fy < 30 * 30;
            p[0] = static_cast<uint8_t>(frame * 16);
            p[1] = static_cast<uint8_t>(255 - frame * 16);
            p[2] = 128;
            p[3] = inside ? 255 : 0;
        }
    return Texture2D::create(r.createTexture(256, 256, px.data()), 256, 256);
}

// The scene: sprites of every frame spread over the screen, `size` points wide, turned and
// faded a little. Drawing is fill bound on a software GL, so the size is what costs.
Scene* makeScene(Texture2D* sheet, Texture2D* other, bool batched, int size) {
    auto* scene = Scene::create();
    Node* parent = scene;
    if (batched) {
        parent = SpriteBatchNode::createWithTexture(sheet);
        scene->addChild(parent);
    }
    for (int i = 0; i < kSprites; ++i) {
        const int frame = i % 16;
        // Unbatched, neighbours in the drawing order (z, then arrival) come from different pictures.
        Texture2D* picture = batched || (i / 7) % 2 == 0 ? sheet : other;
        Sprite* s = Sprite::createWithTexture(
            picture, {static_cast<float>(frame % 4 * 64), static_cast<float>(frame / 4 * 64), 64, 64});
        s->setPosition(static_cast<float>((i * 37) % 960), static_cast<float>((i * 91) % 640));
        s->setRotation(static_cast<float>(i % 360));
        s->setScale(size / 64.0f);
        s->setOpacity(static_cast<uint8_t>(155 + i % 100));
        parent->addChild(s, i % 7);
    }
    return scene;
}

void drawFrames(benchmark::State& state, SdlRenderer& r, bool batched, int size, bool present) {
    Director& d = Director::getInstance();
    d.reset();
    d.setRenderer(&r);
    RefPtr<Scene> scene = makeScene(makeSheet(r), makeSheet(r), batched, size);
    d.runWithScene(scene.get());
    for (auto _ : state) {
        d.drawScene();
        if (present) r.present();
        glFinish();  // count the GPU's (here Mesa's) work, not only the queueing
    }
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + " video, SDL " + r.name() + " renderer on " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    d.reset();
    d.setRenderer(nullptr);
}

void BM_Offscreen2000Sprites(benchmark::State& state) {
    static std::unique_ptr<SdlRenderer> r = SdlRenderer::createOffscreen(960, 640);
    if (!r) return state.SkipWithError("no offscreen renderer");
    drawFrames(state, *r, state.range(1) != 0, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_Offscreen2000Sprites)
    ->ArgsProduct({{1, 16, 32, 48}, {0, 1}})
    ->ArgNames({"size", "batched"})
    ->Unit(benchmark::kMillisecond);

// The floor under the figures above: clearing and reading nothing but an empty scene.
void BM_OffscreenEmptyFrame(benchmark::State& state) {
    static std::unique_ptr<SdlRenderer> r = SdlRenderer::createOffscreen(960, 640);
    if (!r) return state.SkipWithError("no offscreen renderer");
    Director& d = Director::getInstance();
    d.reset();
    d.setRenderer(r.get());
    d.runWithScene(Scene::create());
    for (auto _ : state) {
        d.drawScene();
        glFinish();
    }
    d.reset();
    d.setRenderer(nullptr);
}
BENCHMARK(BM_OffscreenEmptyFrame)->Unit(benchmark::kMillisecond);

void BM_Window2000Sprites(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
    SDL_Window* w = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 960, 640, 0);
    if (!w) return state.SkipWithError(SDL_GetError());
    {
        std::unique_ptr<SdlRenderer> r = SdlRenderer::createForWindow(w, false);
        if (!r) return state.SkipWithError("no window renderer");
        drawFrames(state, *r, false, static_cast<int>(state.range(0)), true);
    }
    SDL_DestroyWindow(w);
}
BENCHMARK(BM_Window2000Sprites)->Arg(16)->Arg(32)->Arg(48)->ArgName("size")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
