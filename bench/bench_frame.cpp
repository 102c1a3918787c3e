// Drawing the heaviest battle frame (level 35, difficulty 3, the crowd at the wall, see
// BattleBench.h) through the engine, against the same vertices handed to SDL by a plain loop:
// one SDL_RenderGeometry per run of one texture, blend mode and sampling. Both draw on the offscreen
// renderer (Mesa's GL through EGL) and end with glFinish, in turn, in the same process.
// "gun:1": the crowd under the first gun; "gun:10": under the strongest, with its hit effects.
//
// ratio_vs_raw is the engine's time divided by the plain loop's time (the submission case also
// reports ratio_of_medians, its typical turns' ratio).
//
// Of a drawn frame, Mesa's fill takes nearly all; the submission case times only the CPU's part:
// the engine's visit, batching and SDL_RenderGeometry calls against the plain loop's calls, each
// timed up to its last draw call, with the GL finish outside the time. Every case reports the
// frame's bodies, contacts, nodes and quads, and its overdraw: the drawn quads' areas, clipped to
// the screen, over the screen's area ("overdraw_blended": the part drawn with blending on;
// "transparent_px" and "transparent_blocks": the part that shows nothing, see TransparentFill),
// and the draw calls of the engine's frame and of the plain loop.
//
// The drawn-frame case draws the frame 100 times through the engine alone, for counting
// instructions (the command is in the README).
// Run: SDL_VIDEODRIVER=offscreen build/release/bench/bench_frame --benchmark_repetitions=5
#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#endif

#include "BattleBench.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

namespace {

// Sits between the director and the SDL renderer: textures are the SDL renderer's own; draws go
// through only while `drawing` is on, and are copied while `recording` is on.
class FrameTap : public Renderer {
public:
    explicit FrameTap(SdlRenderer& real) : real_(real) {}
    struct Draw {
        const Texture2D* texture;
        SDL_BlendMode mode;  // as the SDL renderer sends it
        SDL_ScaleMode scale;
        std::vector<Vertex> vertices;
        size_t quads;  // the sprites' quads the triangles stand for (a cut polygon is one)
    };
    bool drawing = true;
    bool recording = false;
    std::vector<Draw> draws;

    std::unique_ptr<TextureBackend> loadImage(const std::string& p, int& w, int& h) override {
        return real_.loadImage(p, w, h);
    }
    std::unique_ptr<TextureBackend> createTexture(int w, int h, const uint8_t* rgba) override {
        return real_.createTexture(w, h, rgba);
    }
    std::unique_ptr<TextureBackend> createTarget(int w, int h) override { return real_.createTarget(w, h); }
    void beginFrame(const Color4B& c) override {
        if (drawing) real_.beginFrame(c);
    }
    void drawTriangles(const Texture2D* t, const Vertex* v, size_t n, BlendFunc b) override {
        if (recording)
            draws.push_back(
                {t, real_.blendModeFor(t, v, n, b), real_.scaleModeFor(t, v, n), std::vector<Vertex>(v, v + n), n / 6});
        if (drawing) real_.drawTriangles(t, v, n, b);
    }
    void drawQuad(const Texture2D* t, const Vertex* q, BlendFunc b) override {
        if (recording) {
            const Vertex tris[6] = {q[0], q[1], q[2], q[2], q[1], q[3]};
            draws.push_back({t, real_.blendModeFor(t, tris, 6, b), real_.scaleModeFor(t, tris, 6),
                             std::vector<Vertex>(tris, tris + 6), 1});
        }
        if (drawing) real_.drawQuad(t, q, b);
    }
    void drawQuadPart(const Texture2D* t, const Vertex* q, const QuadPart& exact, const QuadPart& padded,
                      BlendFunc b) override {
        if (recording) {
            // The part the SDL renderer draws: the exact one where it samples nearest.
            const Vertex whole[6] = {q[0], q[1], q[2], q[2], q[1], q[3]};
            const SDL_ScaleMode scale = real_.scaleModeFor(t, whole, 6);  // as the renderer decides a quad
            Vertex p[4];
            quadPartCorners(q, scale == SDL_ScaleModeNearest ? exact : padded, p);
            const Vertex tris[6] = {p[0], p[1], p[2], p[2], p[1], p[3]};
            draws.push_back({t, real_.blendModeFor(t, tris, 6, b), scale, std::vector<Vertex>(tris, tris + 6), 1});
        }
        if (drawing) real_.drawQuadPart(t, q, exact, padded, b);
    }
    void endFrame() override {
        if (drawing) real_.endFrame();
    }
    void beginTarget(Texture2D* t) override {
        if (drawing) real_.beginTarget(t);
    }
    void clearTarget(const Color4B& c) override {
        if (drawing) real_.clearTarget(c);
    }
    void endTarget() override {
        if (drawing) real_.endTarget();
    }
    std::string name() const override { return real_.name(); }

private:
    SdlRenderer& real_;
};

// The recorded frame as the plain loop draws it: runs of one texture, blend mode and sampling,
// in pixels. `resample`: the texture's sampling changes here (or the texture is first drawn).
struct Run {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    SDL_ScaleMode scale;
    bool resample;
    std::vector<SDL_Vertex> vertices;
};

std::vector<Run> plainRuns(const std::vector<FrameTap::Draw>& draws) {
    std::vector<Run> runs;
    std::map<SDL_Texture*, SDL_ScaleMode> sampling;
    for (const auto& d : draws) {
        SDL_Texture* tex = nullptr;
        if (d.texture) {
            auto* backend = dynamic_cast<const SdlTexture*>(d.texture->backend());
            if (!backend) continue;
            tex = backend->texture();
        }
        const SDL_BlendMode mode = d.mode;
        if (runs.empty() || runs.back().texture != tex || runs.back().blend != mode || runs.back().scale != d.scale) {
            const auto was = sampling.find(tex);
            runs.push_back({tex, mode, d.scale, tex && (was == sampling.end() || was->second != d.scale), {}});
            sampling[tex] = d.scale;
        }
        for (const Vertex& v : d.vertices)
            runs.back().vertices.push_back(
                {{v.position.x, 640 - v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
    }
    return runs;
}

// The area of triangle abc inside the screen (0..960 x 0..640 points).
double clippedArea(const Vec2& a, const Vec2& b, const Vec2& c) {
    std::vector<Vec2> poly{a, b, c};
    // One edge of the screen at a time: keep what lies on its inner side.
    auto clip = [&poly](auto inside, auto cross) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
            if (inside(p)) out.push_back(p);
            if (inside(p) != inside(q)) out.push_back(cross(p, q));
        }
        poly = std::move(out);
    };
    auto atX = [](float x) {
        return [x](const Vec2& p, const Vec2& q) { return Vec2{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](float y) {
        return [y](const Vec2& p, const Vec2& q) { return Vec2{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    clip([](const Vec2& p) { return p.x >= 0; }, atX(0));
    clip([](const Vec2& p) { return p.x <= 960; }, atX(960));
    clip([](const Vec2& p) { return p.y >= 0; }, atY(0));
    clip([](const Vec2& p) { return p.y <= 640; }, atY(640));
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::abs(twice) / 2;
}

struct Overdraw {
    double all = 0, blended = 0;
};

Overdraw overdrawOf(const std::vector<FrameTap::Draw>& draws) {
    Overdraw o;
    for (const auto& d : draws)
        for (size_t i = 0; i + 2 < d.vertices.size(); i += 3) {
            const double a =
                clippedArea(d.vertices[i].position, d.vertices[i + 1].position, d.vertices[i + 2].position);
            o.all += a;
            if (d.mode != SDL_BLENDMODE_NONE) o.blended += a;
        }
    o.all /= 960.0 * 640.0;
    o.blended /= 960.0 * 640.0;
    return o;
}

// How much of the drawn fill shows nothing: the covered pixels whose texel is fully
// transparent, and the 4 x 4 blocks (the rasteriser shades a block at a time) in which every
// covered pixel is, over the screen's area. Pictures are read back from their files.
struct TransparentFill {
    double pixels = 0, blocks = 0;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
};

const Picture& pictureOf(const Texture2D* t) {
    static std::map<const Texture2D*, Picture> pictures;
    auto [it, added] = pictures.try_emplace(t);
    if (!added || t->getPath().empty()) return it->second;
    SDL_Surface* loaded = IMG_Load(FileUtils::getInstance().fullPathForFilename(t->getPath()).c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) {
        Picture& p = it->second;
        p.w = rgba->w;
        p.h = rgba->h;
        p.alpha.resize(static_cast<size_t>(p.w) * p.h);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                p.alpha[static_cast<size_t>(y) * p.w + x] =
                    static_cast<const uint8_t*>(rgba->pixels)[static_cast<size_t>(y) * rgba->pitch + x * 4 + 3];
        SDL_FreeSurface(rgba);
    }
    if (loaded) SDL_FreeSurface(loaded);
    return it->second;
}

TransparentFill transparentFillOf(const std::vector<FrameTap::Draw>& draws) {
    TransparentFill out;
    constexpr int W = 960, H = 640, B = 4;
    for (const auto& d : draws) {
        const Picture* pic = d.texture ? &pictureOf(d.texture) : nullptr;
        if (pic && pic->alpha.empty()) pic = nullptr;  // a render target: counted as showing
        for (size_t i = 0; i + 2 < d.vertices.size(); i += 3) {
            const Vertex* v = &d.vertices[i];
            // output pixels, y down
            float x[3], y[3];
            for (int k = 0; k < 3; ++k) {
                x[k] = v[k].position.x;
                y[k] = H - v[k].position.y;
            }
            const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
            if (area == 0) continue;
            const int bx0 = std::max(0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))) / B * B);
            const int by0 = std::max(0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))) / B * B);
            const int bx1 = std::min(W, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
            const int by1 = std::min(H, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
            for (int by = by0; by < by1; by += B)
                for (int bx = bx0; bx < bx1; bx += B) {
                    int covered = 0, shows = 0;
                    for (int py = by; py < by + B && py < H; ++py)
                        for (int px = bx; px < bx + B && px < W; ++px) {
                            const float cx = px + 0.5f, cy = py + 0.5f;
                            const float w1 = ((cx - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (cy - y[0])) / area;
                            const float w2 = ((x[1] - x[0]) * (cy - y[0]) - (cx - x[0]) * (y[1] - y[0])) / area;
                            const float w0 = 1 - w1 - w2;
                            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                            ++covered;
                            bool visible = true;
                            if (pic) {
                                const float u = w0 * v[0].u + w1 * v[1].u + w2 * v[2].u;
                                const float t = w0 * v[0].v + w1 * v[1].v + w2 * v[2].v;
                                const int tx = std::clamp(static_cast<int>(u * pic->w), 0, pic->w - 1);
                                const int ty = std::clamp(static_cast<int>(t * pic->h), 0, pic->h - 1);
                                visible = pic->alpha[static_cast<size_t>(ty) * pic->w + tx] != 0;
                            }
                            if (visible)
                                ++shows;
                            else
                                out.pixels += 1;
                        }
                    if (covered > 0 && shows == 0) out.blocks += 1;
                }
        }
    }
    out.pixels /= W * H;
    out.blocks *= B * B;
    out.blocks /= W * H;
    return out;
}

struct Recorded {
    SdlRenderer* renderer = nullptr;
    std::unique_ptr<FrameTap> tap;
    SDL_Texture* plainTarget = nullptr;
    std::vector<Run> runs;
    size_t quads = 0, triangles = 0, textures = 0, engineCalls = 0;
    battlebench::FrameLoad load;
    Overdraw overdraw;
    TransparentFill transparent;
    RefPtr<Scene> scene;
};

// Plays the battle up to the heavy frame once per process and gun (undrawn) and records it.
// All share one offscreen renderer: SDL allows one per window, and the texture caches are
// filled by the first.
Recorded* recorded(int gun) {
    static std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(960, 640);
    static std::map<int, Recorded*> byGun;
    Recorded*& rec = byGun[gun];
    if (rec) return rec;
    rec = [gun] {
        auto* r = new Recorded;
        r->renderer = renderer.get();
        if (!r->renderer) return r;
        r->tap = std::make_unique<FrameTap>(*r->renderer);
        Director& d = Director::getInstance();
        d.setRenderer(r->tap.get());
        r->tap->drawing = false;
        Game* game = battlebench::bootHeavy(gun);
        r->load = battlebench::FrameLoad::of(game);
        r->scene = d.getRunningScene();
        r->tap->drawing = true;
        r->tap->recording = true;
        const size_t callsBefore = r->renderer->drawCallsSent();
        d.drawScene();
        r->engineCalls = r->renderer->drawCallsSent() - callsBefore;
        r->tap->recording = false;
        d.setRenderer(r->renderer);
        std::set<const Texture2D*> textures;
        for (const auto& draw : r->tap->draws) {
            r->quads += draw.quads;
            r->triangles += draw.vertices.size() / 3;
            textures.insert(draw.texture);
        }
        r->textures = textures.size();
        r->overdraw = overdrawOf(r->tap->draws);
        r->transparent = transparentFillOf(r->tap->draws);
        r->runs = plainRuns(r->tap->draws);
        r->plainTarget =
            SDL_CreateTexture(r->renderer->sdlRenderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 960, 640);
        return r;
    }();
    return rec;
}

// The plain loop's calls, up to its last draw call. Kept out of line, as is the engine's
// submission below, so that instruction counts can be limited to each.
[[gnu::noinline]] void submitPlain(SDL_Renderer* sdl, SDL_Texture* target, const std::vector<Run>& runs) {
    SDL_SetRenderTarget(sdl, target);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Run& run : runs) {
        if (run.texture) {
            SDL_SetTextureBlendMode(run.texture, run.blend);
            if (run.resample) SDL_SetTextureScaleMode(run.texture, run.scale);
        } else {
            SDL_SetRenderDrawBlendMode(sdl, run.blend);
        }
        SDL_RenderGeometry(sdl, run.texture, run.vertices.data(), static_cast<int>(run.vertices.size()), nullptr, 0);
    }
}

void drawPlain(SDL_Renderer* sdl, SDL_Texture* target, const std::vector<Run>& runs) {
    submitPlain(sdl, target, runs);
    SDL_RenderFlush(sdl);
}

// The recorded frame's counters, the same in every case.
void reportFrame(benchmark::State& state, const Recorded* r) {
    state.counters["bodies"] = r->load.bodies;
    state.counters["contacts"] = r->load.contacts;
    state.counters["nodes"] = r->load.nodes;
    state.counters["quads"] = static_cast<double>(r->quads);
    state.counters["triangles"] = static_cast<double>(r->triangles);
    state.counters["textures"] = static_cast<double>(r->textures);
    state.counters["raw_calls"] = static_cast<double>(r->runs.size());
    state.counters["engine_calls"] = static_cast<double>(r->engineCalls);
    state.counters["overdraw"] = r->overdraw.all;
    state.counters["overdraw_blended"] = r->overdraw.blended;
    state.counters["transparent_px"] = r->transparent.pixels;
    state.counters["transparent_blocks"] = r->transparent.blocks;
    state.counters["peak_frame"] = battlebench::heaviestFrame();
}

// Puts the recorded frame's scene on the director and returns it, or nullptr (the case is skipped).
Recorded* prepare(benchmark::State& state) {
    Recorded* r = recorded(static_cast<int>(state.range(0)));
    if (!r->renderer || !r->plainTarget) {
        state.SkipWithError("no offscreen renderer");
        return nullptr;
    }
    Director::getInstance().setRenderer(r->renderer);
    Director::getInstance().setRunningSceneDirectly(r->scene.get());
    return r;
}

void BM_HeavyBattleFrameVsRaw(benchmark::State& state) {
    Recorded* r = prepare(state);
    if (!r) return;
    Director& d = Director::getInstance();
    SDL_Renderer* sdl = r->renderer->sdlRenderer();
    double engineSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        double t0 = battlebench::nowSeconds();
        d.drawScene();
        glFinish();
        double t1 = battlebench::nowSeconds();
        drawPlain(sdl, r->plainTarget, r->runs);
        glFinish();
        double t2 = battlebench::nowSeconds();
        engineSeconds += t1 - t0;
        plainSeconds += t2 - t1;
        state.SetIterationTime(t1 - t0);
    }
    state.counters["ratio_vs_raw"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
    state.counters["raw_ms"] = plainSeconds * 1e3 / static_cast<double>(state.iterations());
    reportFrame(state, r);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_HeavyBattleFrameVsRaw)
    ->ArgName("gun")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The engine's visit, batching and draw calls of the frame: the director's drawing of the scene
// straight into the SDL renderer, up to its last draw call (present() sends the last batch without
// handing the frame to the GL).
[[gnu::noinline]] void submitThroughEngine(SdlRenderer& r, Scene* scene) {
    r.beginFrame({0, 0, 0, 255});
    scene->visit(r, AffineTransform::identity(), VisitState{});
    r.present();
}

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// Both submissions once, each sent and finished: the GL's first meeting with a state (its shader
// built then) stays out of what is measured after.
void warmUp(Recorded& r, SDL_Renderer* sdl) {
    submitThroughEngine(*r.renderer, r.scene.get());
    SDL_RenderFlush(sdl);
    glFinish();
    submitPlain(sdl, r.plainTarget, r.runs);
    SDL_RenderFlush(sdl);
    glFinish();
}

// The CPU's part of the frame: the engine's visit, batching and draw calls against the plain
// loop's draw calls, each timed up to its last call; the GL finishes outside the time.
void BM_HeavyBattleSubmitVsRaw(benchmark::State& state) {
    Recorded* r = prepare(state);
    if (!r) return;
    SDL_Renderer* sdl = r->renderer->sdlRenderer();
    // Like for like: the background goes to SDL as a draw, as the plain loop's does, not as a
    // texel copy (which is the GL's fill work done at once, left to the finish in the plain loop).
    r->renderer->setCopiesOpaqueDraws(false);
    double engineSeconds = 0, plainSeconds = 0;
    std::vector<double> engineTurns, plainTurns;
    // Each submission is timed up to its last call; the GL then finishes, untimed. The two take
    // turns at going first, so that neither always follows the other's finish.
    auto turn = [&](auto&& submit) {
        const double t0 = battlebench::nowSeconds();
        submit();
        const double t = battlebench::nowSeconds() - t0;
        SDL_RenderFlush(sdl);
        glFinish();
        return t;
    };
    auto engineTurn = [&] { return turn([&] { submitThroughEngine(*r->renderer, r->scene.get()); }); };
    auto plainTurn = [&] { return turn([&] { submitPlain(sdl, r->plainTarget, r->runs); }); };
    warmUp(*r, sdl);  // the GL's shaders for the frame's states are built outside the time
    bool engineFirst = true;
    for (auto _ : state) {
        double e = 0, p = 0;
        if (engineFirst) {
            e = engineTurn();
            p = plainTurn();
        } else {
            p = plainTurn();
            e = engineTurn();
        }
        engineFirst = !engineFirst;
        engineSeconds += e;
        plainSeconds += p;
        engineTurns.push_back(e);
        plainTurns.push_back(p);
        state.SetIterationTime(e);
    }
    r->renderer->setCopiesOpaqueDraws(true);
    state.counters["ratio_vs_raw"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
    state.counters["raw_us"] = plainSeconds * 1e6 / static_cast<double>(state.iterations());
    // The typical turns' ratio too: a turn the machine interrupted (a tick, another process)
    // lands on either side at random and sways the ratio of the sums.
    const double plainMedian = medianOf(plainTurns);
    state.counters["ratio_of_medians"] = plainMedian > 0 ? medianOf(engineTurns) / plainMedian : 0;
    reportFrame(state, r);
}
BENCHMARK(BM_HeavyBattleSubmitVsRaw)
    ->ArgName("gun")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

// The engine's and the plain loop's submissions of the frame, 10 times each, for counting
// instructions of each (callgrind --toggle-collect on submitThroughEngine and submitPlain).
void BM_SubmittedHeavyFrame(benchmark::State& state) {
    Recorded* r = prepare(state);
    if (!r) return;
    SDL_Renderer* sdl = r->renderer->sdlRenderer();
    r->renderer->setCopiesOpaqueDraws(false);  // as in the timed case
    // One untimed pair first: the GL builds its shaders for the states the frame meets the first
    // time it meets them (the background's unblended draw, with copies off), and that is a
    // once-only cost, not the frame's.
    warmUp(*r, sdl);
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) {
        submitThroughEngine(*r->renderer, r->scene.get());
        SDL_RenderFlush(sdl);
        glFinish();
        submitPlain(sdl, r->plainTarget, r->runs);
        SDL_RenderFlush(sdl);
        glFinish();
    }
    r->renderer->setCopiesOpaqueDraws(true);
    reportFrame(state, r);
}
BENCHMARK(BM_SubmittedHeavyFrame)->ArgName("gun")->Arg(1)->Arg(10)->Iterations(10)->Unit(benchmark::kMillisecond);

// Draws the frame once through the engine and waits for the GL. Kept out of line, so that an
// instruction count can be limited to it (callgrind --toggle-collect).
[[gnu::noinline]] void drawHeavyFrame(Director& d) {
    d.drawScene();
    glFinish();
}

// The frame drawn through the engine alone, 100 times, for counting instructions.
void BM_DrawnHeavyFrame(benchmark::State& state) {
    Recorded* r = prepare(state);
    if (!r) return;
    Director& d = Director::getInstance();
    // Under callgrind with --instr-atstart=no, the battle up to the frame runs uninstrumented.
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) drawHeavyFrame(d);
    reportFrame(state, r);
}
BENCHMARK(BM_DrawnHeavyFrame)->ArgName("gun")->Arg(1)->Arg(10)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
