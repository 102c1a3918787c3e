#include "engine/platform/sdl/SdlImageWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

bool SdlImageWriter::writePng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path) {
    // SDL only reads the pixels here, but its surface takes them as writable.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) log("headless: cannot write screenshot %s: %s", path.c_str(), IMG_GetError());
    return ok;
}

}  // namespace engine
