// What the app's shutdown releases: the fonts labels opened are closed with it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/platform/AppLifecycle.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/FontRegistry.h"

TEST(AppShutdownTest, ClosesEveryOpenedFont) {
    engine::FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
    engine::FontRegistry& fonts = engine::FontRegistry::getInstance();
    fonts.clear();
    ASSERT_NE(fonts.fontFor("", 20, "Holdline"), nullptr);
    ASSERT_NE(fonts.fontFor("", 32, "\xe5\xae\x88"), nullptr);  // a Chinese glyph opens the cjk font too
    ASSERT_GE(fonts.openFontCount(), 2u);
    engine::AppLifecycle::shutdown();
    EXPECT_EQ(fonts.openFontCount(), 0u);
    EXPECT_EQ(TTF_WasInit(), 0);  // the font library is shut down with them
    // A label drawn after a new launch opens its font again.
    EXPECT_NE(fonts.fontFor("", 20, "Holdline"), nullptr);
    fonts.clear();
}
