// The SDL backend of the renderer: SDL_Renderer draws the scene's triangles with
// SDL_RenderGeometry, render textures are SDL target textures and blend functions beyond the
// standard ones become custom blend modes (the opengl driver has them, the software one not).
//
// Two ways to run it: over a window (draws into the back buffer; the window runner presents),
// or offscreen (draws into a frame texture of a fixed size that readFrame reads back; this is
// what headless screenshots use, through SDL's offscreen video driver and the opengl driver).
// Either way, design points (y up) are stretched with exact fit over the output.
//
// Less fill for the same pixels: a sprite draws only the box of its visible texels (the exact
// box where it is sampled nearest, the padded one otherwise; see SpriteOutline), and an opaque
// picture laid one to one onto whole pixels of a texture goes as a copy of its texels (the
// battle's background into the offscreen frame) where the GL has glCopyImageSubData.
//
// Less work per sprite: a blended sprite standing upright (the crowd) goes from its box straight
// to output pixels (drawSprite), giving the pixels its four corners would; others take the corners.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SdlTexture;

class SdlRenderer : public Renderer {
public:
    // Draws into `window`'s back buffer with an SDL renderer made here (vsync on request).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    // Opens SDL's video (the offscreen driver unless SDL_VIDEODRIVER names another), a hidden
    // window and the opengl renderer, and draws into a frame texture of width x height pixels.
    // Returns nullptr (and logs why) when none can be made.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;

    std::unique_ptr<TextureBackend> loadImage(const std::string& fullPath, int& width, int& height) override;
    std::unique_ptr<TextureBackend> createTexture(int width, int height, const uint8_t* rgba) override;
    std::unique_ptr<TextureBackend> createTarget(int width, int height) override;

    void beginFrame(const Color4B& clear) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count, BlendFunc blend) override;
    void drawQuad(const Texture2D* texture, const Vertex quad[4], BlendFunc blend) override;
    // The exact part where the quad is sampled nearest, the padded one otherwise.
    void drawQuadPart(const Texture2D* texture, const Vertex quad[4], const QuadPart& exact, const QuadPart& padded,
                      BlendFunc blend) override;
    // An upright blended sprite straight from its box to output pixels; others as the base does.
    void drawSprite(const Texture2D* texture, const AffineTransform& world, const SpriteQuad& quad,
                    const QuadPart* exact, const QuadPart* padded, BlendFunc blend) override;
    void endFrame() override;

    void beginTarget(Texture2D* target) override;
    void clearTarget(const Color4B& color) override;
    void endTarget() override;

    bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool readTarget(Texture2D* target, std::vector<uint8_t>& rgba, int& width, int& height) override;

    // The SDL driver's name ("opengl", "software" ...).
    std::string name() const override;
    // True when the driver accepted custom blend modes (false on the software renderer).
    bool supportsCustomBlend() const { return customBlend_; }
    // Shows the window's back buffer (window mode; offscreen it does nothing).
    void present();
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // How many times a frame's or a target's clear went out to SDL since the renderer was made.
    size_t clearsSent() const { return clearsSent_; }
    // How many draw calls (batches) went out to SDL since the renderer was made.
    size_t drawCallsSent() const { return drawCallsSent_; }
    // An opaque picture drawn one to one onto whole pixels of a texture (the offscreen frame, a
    // render target) at full colour goes as a copy of its texels where the GL can copy between
    // textures: the same pixels, without shading each. On by default; off draws it as any other.
    void setCopiesOpaqueDraws(bool on) { copies_ = on; }
    // How many draws went out as such copies since the renderer was made.
    size_t copiesSent() const { return copiesSent_; }
    // The SDL blend mode a draw of `count` vertices with `texture` and `blend` goes out with: the
    // engine's blend function, or none for a picture without transparency drawn at full opacity
    // (the same pixels, without reading the target).
    SDL_BlendMode blendModeFor(const Texture2D* texture, const Vertex* vertices, size_t count, BlendFunc blend);
    // The sampling a draw of `count` vertices with `texture` goes out with, drawn now: nearest for
    // an aliased texture, and for one whose texels land one to one on whole output pixels (the
    // pixels linear sampling would give there, for far less fill work); linear otherwise.
    SDL_ScaleMode scaleModeFor(const Texture2D* texture, const Vertex* vertices, size_t count);

private:
    // Members declared inline are defined in SdlRenderer.cpp, the only file that calls them: they
    // lie on the sprites' hot path.
    struct TargetLevel {
        SDL_Texture* texture;          // nullptr: the window's back buffer
        int width, height;             // pixels of the output
        float designW, designH;        // the design space drawn into it
        Rect area;                     // where, in output pixels: all of it, or letterboxed in the window
        float scaleX = 1, scaleY = 1;  // output pixels per design point (set by bind)
    };
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool ownsWindow);
    void probeCustomBlend();
    void probeTexelCopies();
    // The copy of an opaque draw whose corners in output pixels are `c` (bottom left, bottom
    // right, top left, top right), when it can go as one; false leaves it to be drawn.
    bool copyTexels(SDL_Texture* tex, const SdlTexture* backend, const SDL_Vertex c[4]);
    // The GL name of an SDL texture of the opengl driver (0 when it has none to give).
    unsigned glNameOf(SDL_Texture* texture);
    // Sends the batched vertices to SDL (after the frame's clear, when it is still to be done).
    void flush();
    // Sends the batch's first `count` vertices with the batch's texture, blending and sampling.
    void send(size_t count);
    // The steps of a draw: the texture's SDL data (false: another renderer's, not drawn); the
    // frame's pending clear settled by the draw; room in the batch for `count` vertices; the
    // vertices in output pixels; and the batch taking the `count` vertices put in its room, or
    // the batch going out first when they need another texture, blending or sampling.
    inline bool source(const Texture2D* texture, SDL_Texture*& tex, const SdlTexture*& backend);
    void settleClear(SDL_BlendMode mode, const Vertex* vertices, size_t count);
    SDL_Vertex* room(size_t count) {
        if (batch_.size() < batchCount_ + count) grow(count);
        return batch_.data() + batchCount_;
    }
    void grow(size_t count);
    void convert(const Vertex* vertices, size_t count, SDL_Vertex* out) const;
    void append(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, size_t count) {
        if (batchCount_ == 0 || (tex == batchTexture_ && mode == batchBlend_ && scale == batchScale_)) {
            batchCount_ += count;
            batchTexture_ = tex;
            batchBlend_ = mode;
            batchScale_ = scale;
        } else {
            sendAndStart(tex, mode, scale, count);
        }
    }
    // The batch goes out and the `count` vertices put after it start the next one.
    void sendAndStart(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, size_t count);
    // A quad's two triangles into the batch, its corners `c` in output pixels and `quad` in
    // design points (for the frame's clear), sampled as `scale`.
    void appendQuad(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const Vertex quad[4],
                    const SDL_Vertex c[4]);
    // A quad's draw, worked out: its texture's SDL data, blending, sampling and corners in output
    // pixels (false: the texture is another renderer's, not drawn).
    struct QuadStart {
        SDL_Texture* tex = nullptr;
        const SdlTexture* backend = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_Vertex c[4];
    };
    bool startQuad(const Texture2D* texture, const Vertex quad[4], BlendFunc blend, QuadStart& q);
    // The two triangles of the quad whose corners in output pixels are `c` into the batch.
    inline void batchQuad(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex c[4]);
    SDL_ScaleMode scaleModeFor(const SdlTexture* backend, const SDL_Vertex* vertices, size_t count) const;
    // The sampling of a quad whose corners in output pixels are `c`, the first three a triangle.
    SDL_ScaleMode scaleModeOfQuad(const SdlTexture* backend, const SDL_Vertex c[4]) const;
    // The frame's clear waits for the first draw: a draw that covers the whole frame without
    // blending makes it needless.
    void clearIfPending();
    bool coversTarget(const Vertex* vertices, size_t count) const;
    // True when the design area covers the whole target: no letterbox bars around it.
    static bool fillsOutput(const TargetLevel& level);
    // Makes `level` SDL's render target (after a flush).
    void bind(const TargetLevel& level);
    TargetLevel frameLevel();
    // The engine's blend function as SDL's mode (the sprites' usual one at once).
    SDL_BlendMode blendModeFor(BlendFunc blend) {
        return blend == BlendFunc::ALPHA_NON_PREMULTIPLIED ? SDL_BLENDMODE_BLEND : otherBlendModeFor(blend);
    }
    SDL_BlendMode otherBlendModeFor(BlendFunc blend);
    SDL_BlendMode blendModeFor(const SdlTexture* backend, const Vertex* vertices, size_t count, BlendFunc blend);
    // The same for a draw whose vertices all have alpha 255 (`fullOpacity`) or not.
    inline SDL_BlendMode blendModeFor(const SdlTexture* backend, bool fullOpacity, BlendFunc blend);
    bool readPixels(SDL_Texture* texture, int width, int height, std::vector<uint8_t>& rgba);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool ownsWindow_;
    bool customBlend_ = false;
    bool warnedBlend_ = false;
    SDL_Texture* frameTexture_ = nullptr;  // offscreen only
    int frameW_ = 0, frameH_ = 0;
    // Offscreen on the opengl driver: nothing is ever swapped, so the renderer keeps its own
    // frames in step with the GL (see endFrame).
    struct GlFrameFence {
        void (*flush)() = nullptr;
        void* (*fenceSync)(unsigned condition, unsigned flags) = nullptr;
        unsigned (*clientWaitSync)(void* sync, unsigned flags, uint64_t timeout) = nullptr;
        void (*deleteSync)(void* sync) = nullptr;
        void* inFlight = nullptr;  // the fence after the last frame handed to the GL
    };
    GlFrameFence gl_;
    // glCopyImageSubData and glGetIntegerv, on an opengl driver whose GL copies between textures.
    struct GlTexelCopy {
        void (*copyImageSubData)(unsigned, unsigned, int, int, int, int, unsigned, unsigned, int, int, int, int, int,
                                 int, int) = nullptr;
        void (*getIntegerv)(unsigned, int*) = nullptr;
    };
    GlTexelCopy glCopy_;
    bool copies_ = true;
    size_t copiesSent_ = 0;
    std::shared_ptr<bool> alive_;  // textures skip SDL_DestroyTexture once the renderer is gone
    std::vector<TargetLevel> targets_;
    TargetLevel current_{};
    bool bound_ = false;  // current_ is SDL's render target
    bool clearPending_ = false;
    size_t clearsSent_ = 0;
    size_t drawCallsSent_ = 0;
    Color4B clearColor_{};
    // the batch: vertices in output pixels sharing one texture, blend mode and sampling
    std::vector<SDL_Vertex> batch_;
    size_t batchCount_ = 0;  // how many of batch_'s vertices are the batch
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode batchScale_ = SDL_ScaleModeLinear;
    // Textures whose draw SDL refused: each is logged once, not every frame.
    std::unordered_set<const SDL_Texture*> refused_;
};

}  // namespace engine
