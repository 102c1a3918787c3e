// The browser build quantises its pictures with pngquant, which gives every see-through pixel
// one colour; tools/keep-edge-colours puts back the colours the pack step spread there (so a
// sprite scaled with linear filtering blends into its own edge colour). A picture with a red
// sprite and a blue one, each with its colour under the see-through pixels around it, must come
// out of both steps with those colours back and every visible pixel as pngquant made it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Rgba {
    int r, g, b, a;
};

constexpr int kSize = 64;

Rgba pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

SDL_Surface* loadRgba(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

// How far the see-through pixels' colours are from red on the left half and blue on the right.
int worstClearColourError(SDL_Surface* s) {
    int worst = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba p = pixel(s, x, y);
            if (p.a != 0) continue;
            const Rgba want = x < kSize / 2 ? Rgba{200, 40, 40, 0} : Rgba{40, 40, 200, 0};
            worst = std::max({worst, std::abs(p.r - want.r), std::abs(p.g - want.g), std::abs(p.b - want.b)});
        }
    return worst;
}

}  // namespace

TEST(WebPictureCutTest, SeeThroughPixelsGetTheirEdgeColoursBackAndVisibleOnesStay) {
    std::string pattern = (fs::temp_directory_path() / "holdline-piccut-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;

    // a red disc on the left and a blue one on the right, their colours spread under the rest
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(src, nullptr);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool left = x < kSize / 2;
            const int cx = left ? 16 : 48, dx = x - cx, dy = y - 32;
            const bool inside = dx * dx + dy * dy < 100;
            auto* p = static_cast<Uint8*>(src->pixels) + y * src->pitch + x * 4;
            p[0] = left ? 200 : 40;
            p[1] = 40;
            p[2] = left ? 40 : 200;
            p[3] = inside ? 255 : 0;
        }
    ASSERT_EQ(IMG_SavePNG(src, (dir / "src.png").string().c_str()), 0);
    SDL_FreeSurface(src);

    const std::string quant = "pngquant --quality 0-100 --force --output '" + (dir / "q.png").string() + "' 240 '" +
                              (dir / "src.png").string() + "'";
    ASSERT_EQ(std::system(quant.c_str()), 0) << "pngquant failed (is it installed?)";
    fs::copy_file(dir / "q.png", dir / "pngquant.png");
    const std::string keep = "/usr/bin/python3 '" + std::string(HOLDLINE_SOURCE) + "/tools/keep-edge-colours' '" +
                             (dir / "src.png").string() + "' '" + (dir / "q.png").string() + "'";
    ASSERT_EQ(std::system(keep.c_str()), 0) << "tools/keep-edge-colours failed";

    SDL_Surface* before = loadRgba(dir / "pngquant.png");
    SDL_Surface* after = loadRgba(dir / "q.png");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // pngquant alone loses one of the two edge colours; with the colours put back, neither is lost
    EXPECT_GT(worstClearColourError(before), 100);
    EXPECT_LE(worstClearColourError(after), 8);
    int changedVisible = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba a = pixel(before, x, y), b = pixel(after, x, y);
            if (a.a != b.a || (a.a != 0 && (a.r != b.r || a.g != b.g || a.b != b.b))) ++changedVisible;
        }
    EXPECT_EQ(changedVisible, 0);
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
