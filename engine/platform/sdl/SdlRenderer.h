// The SDL backend of the renderer: SDL_Renderer draws the scene's triangles with
// SDL_RenderGeometry, render textures are SDL target textures and blend functions beyond the
// standard ones become custom blend modes (the opengl driver has them, the software one not).
//
// Two ways to run it: over a window (draws into the back buffer; the window runner presents),
// or offscreen (draws into a frame texture of a fixed size that readFrame reads back; this is
// what headless screenshots use, through SDL's offscreen video driver and the opengl driver).
// Either way, design points (y up) are stretched with exact fit over the output.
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

private:
    struct TargetLevel {
        SDL_Texture* texture;    // nullptr: the window's back buffer
        int width, height;       // pixels of the output
        float designW, designH;  // the design space drawn into it
        Rect area;               // where, in output pixels: all of it, or letterboxed in the window
    };
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool ownsWindow);
    void probeCustomBlend();
    // Sends the batched vertices to SDL.
    void flush();
    // Makes `level` SDL's render target (after a flush).
    void bind(const TargetLevel& level);
    TargetLevel frameLevel();
    SDL_BlendMode blendModeFor(BlendFunc blend);
    bool readPixels(SDL_Texture* texture, int width, int height, std::vector<uint8_t>& rgba);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool ownsWindow_;
    bool customBlend_ = false;
    bool warnedBlend_ = false;
    SDL_Texture* frameTexture_ = nullptr;  // offscreen only
    int frameW_ = 0, frameH_ = 0;
    void (*flushGl_)() = nullptr;  // glFlush, offscreen on the opengl driver
    std::shared_ptr<bool> alive_;  // textures skip SDL_DestroyTexture once the renderer is gone
    std::vector<TargetLevel> targets_;
    TargetLevel current_{};
    bool bound_ = false;  // current_ is SDL's render target
    // the batch: vertices in output pixels sharing one texture and blend mode
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    // Textures whose draw SDL refused: each is logged once, not every frame.
    std::unordered_set<const SDL_Texture*> refused_;
};

}  // namespace engine
