/*
 * Takes the last finished frame from the renderer as RGBA pixels and passes it on to the
 * platform's encoder, writePng().
 */
#include "engine/platform/ImageWriter.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

bool ImageWriter::writeFrame(Renderer& renderer, const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // A zero-sized picture counts as no frame.
    if (!renderer.readFrame(rgba, w, h) || w <= 0 || h <= 0) {
        log("headless: no frame to save as %s (renderer %s)", path.c_str(), renderer.name().c_str());
        return false;
    }
    return writePng(rgba, w, h, path);
}

}  // namespace engine
