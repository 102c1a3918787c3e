// Writes pictures to files: the screenshots of the headless runner and of the window's
// --screenshot option. The platform supplies the encoder (engine/platform/sdl: SDL_image's
// PNG writer); the runners are handed one and never see the library behind it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Renderer;

class ImageWriter {
public:
    virtual ~ImageWriter() = default;
    // Writes `width` x `height` RGBA8 pixels, rows top to bottom, as a PNG at `path`; false (and
    // a log line) when it cannot.
    virtual bool writePng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path) = 0;

    // Writes the renderer's last finished frame as a PNG; false (and a log line) when there is
    // no frame to read or it cannot be written.
    bool writeFrame(Renderer& renderer, const std::string& path);
};

}  // namespace engine
