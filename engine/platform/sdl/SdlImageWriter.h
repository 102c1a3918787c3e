// The desktop's picture writer: PNG files through SDL_image.
#pragma once

#include "engine/platform/ImageWriter.h"

namespace engine {

class SdlImageWriter : public ImageWriter {
public:
    bool writePng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path) override;
};

}  // namespace engine
