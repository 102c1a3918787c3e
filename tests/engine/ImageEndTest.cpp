// Pictures cut short: a PNG without its IEND chunk and a JPEG without its end marker are found,
// whole ones and other files are not, and the texture cache says so once, naming the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/ImageEnd.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

using enginetest::TempDir;

namespace {

// The first `keep` bytes of a shipped picture, or all of it when keep is 0.
std::string shipped(const std::string& name, size_t keep) {
    const std::string bytes = enginetest::readBytes(std::string(HOLDLINE_ASSETS) + "/" + name);
    return keep == 0 ? bytes : bytes.substr(0, keep);
}

}  // namespace

TEST(ImageEndTest, FindsPicturesWithoutTheirEndMarker) {
    TempDir d;
    const std::string png = shipped("about_bg.png", 0), jpg = shipped("mainBg.jpg", 0);
    ASSERT_GT(png.size(), 2000u);
    ASSERT_GT(jpg.size(), 2000u);
    struct Case {
        const char* name;
        std::string bytes;
        bool cutShort;
    };
    const Case cases[] = {
        {"whole.png", png, false},
        {"whole.jpg", jpg, false},
        {"half.png", png.substr(0, png.size() / 2), true},
        {"half.jpg", jpg.substr(0, jpg.size() / 2), true},
        {"last-byte-gone.png", png.substr(0, png.size() - 1), true},
        {"padded.jpg", jpg + std::string(16, '\0'), false},
        {"header-only.png", png.substr(0, 8), true},
        {"text.txt", "not a picture\n", false},
        {"empty.png", "", false},
    };
    for (const Case& c : cases) {
        enginetest::writeBytes(d.file(c.name), c.bytes);
        EXPECT_EQ(engine::isImageCutShort(d.file(c.name)), c.cutShort) << c.name;
    }
    EXPECT_FALSE(engine::isImageCutShort(d.file("missing.png")));
}

TEST(ImageEndTest, TheTextureCacheLoadsACutPictureAndSaysSoOnce) {
    TempDir d;
    const std::string jpg = shipped("mainBg.jpg", 0);
    enginetest::writeBytes(d.file("cut.jpg"), jpg.substr(0, jpg.size() / 3));
    enginetest::writeBytes(d.file("whole.jpg"), jpg);
    engine::FileUtils::getInstance().setResourceRoot(d.path());
    std::vector<std::string> lines;
    const engine::LogSink old = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    auto& cache = engine::TextureCache::getInstance();
    EXPECT_NE(cache.addImage("whole.jpg"), nullptr);
    EXPECT_TRUE(lines.empty());
    EXPECT_NE(cache.addImage("cut.jpg"), nullptr) << "what is there is still drawn";
    EXPECT_NE(cache.addImage("cut.jpg"), nullptr);
    engine::setLogSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cut.jpg\" is cut short"), std::string::npos) << lines[0];
    cache.removeAllTextures();
}
