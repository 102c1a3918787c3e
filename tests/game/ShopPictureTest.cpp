// The shops' panels as the player sees them, drawn offscreen in both languages: the discount
// panel's prices end inside the screen and read dark on light, and the lock panel's text keeps
// clear of the panel's padlock. With HOLDLINE_SHOP_SHOTS naming a folder, the frames are also
// written there as PNGs (discount-en.png, lock-zh.png, ...).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../engine/RenderTestFixture.h"
#include "GameFixture.h"
#include "RealPictures.h"
#include "engine/base/Language.h"
#include "engine/platform/sdl/SdlImageWriter.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/LabelAtlas.h"
#include "menus/LoadGame.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"

using engine::Node;

namespace {

struct Pixel {
    int r, g, b;
    int luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // At a design point (960 x 640, y up).
    Pixel at(int x, int y) const {
        const int col = x * width / 960, row = (639 - y) * height / 640;
        const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + col) * 4];
        return {p[0], p[1], p[2]};
    }
    // Points of the box [x0, x1) x [y0, y1) where the two pictures differ.
    int differences(const Picture& o, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !(at(x, y) == o.at(x, y));
        return n;
    }
};

class ShopPictureTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        lang = GetParam();
        engine::Language::setOverride(lang);
        realpictures::start();  // the shop's pictures drawn for real
        LoadGame::loadSheets();
        store().setBoolForKey("gun_unlock_1", true);
        store().setIntegerForKey("Teach", 5);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        realpictures::stop();
        engine::Language::setOverride("");
        GameFixture::TearDown();
    }
    Picture draw(const std::string& shot = {}) {
        frames(1);
        Picture p;
        EXPECT_TRUE(rendertest::offscreenRenderer().readFrame(p.rgba, p.width, p.height));
        if (const char* dir = std::getenv("HOLDLINE_SHOP_SHOTS"); dir && !shot.empty()) {
            std::filesystem::create_directories(dir);
            engine::SdlImageWriter().writeFrame(rendertest::offscreenRenderer(),
                                                std::string(dir) + "/" + shot + "-" + lang + ".png");
        }
        return p;
    }
    std::string lang;
};

// The laser at 85 %: two six-digit prices, the longest the panel ever shows.
TEST_P(ShopPictureTest, DiscountPricesEndInsideTheScreenAndReadDarkOnLight) {
    store().setIntegerForKey("zheID_1", 2);
    store().setIntegerForKey("zheNumb_1", 3);
    auto* shop = openScene<ShopScene2>(ShopScene2::scene());
    ASSERT_NE(shop, nullptr);
    shop->updateGunInfo(2);
    const Picture with = draw("discount");
    shop->getChildByTag(ShopScene2::kPricePanelTag)->setVisible(false);
    const Picture without = draw();

    // The price rows (the panel stands at y 220; the full price 50 points higher) at the right
    // edge of the screen show the wall alone: no digit is cut off there.
    EXPECT_EQ(with.differences(without, 950, 215, 960, 305), 0);
    // The prices are drawn at all, left of that edge.
    EXPECT_GT(with.differences(without, 808, 220, 950, 253), 400) << "today's price";
    EXPECT_GT(with.differences(without, 808, 270, 950, 303), 400) << "the full price";

    // The grey full price: dark digits on a light ground, not dark on the dark wall.
    int light = 0, dark = 0, all = 0;
    for (int y = 272; y < 301; ++y)
        for (int x = 812; x < 940; ++x, ++all) {
            const int l = with.at(x, y).luminance();
            light += l >= 170;
            dark += l <= 80;
        }
    EXPECT_GT(light * 100 / all, 25) << "a light ground behind the full price";
    EXPECT_GT(dark * 100 / all, 15) << "dark digits on it";
}

// Each locked item's message, drawn with and without its text: where the panel's padlock
// stands (centred 58 points under the panel's top edge), the text changes nothing.
TEST_P(ShopPictureTest, LockTextStandsClearOfThePadlock) {
    auto* shop = openScene<ShopScene1>(ShopScene1::scene());
    ASSERT_NE(shop, nullptr);
    for (int item : {2, 3, 5, 6}) {
        SCOPED_TRACE("item " + std::to_string(item));
        shop->showMsgMagic(item);
        Node* panel = shop->getChildByTag(ShopScene1::kLockPanelTag)->getChildren().front();
        Node* text = panel->getChildren().front();
        const Picture with = draw(item == 2 ? "lock" : "");
        text->setVisible(false);
        const Picture without = draw();
        // The panel (508 x 340) is centred on (480, 340); its padlock on (480, 452), 26 across.
        EXPECT_EQ(with.differences(without, 448, 420, 512, 484), 0) << "text over the padlock";
        EXPECT_GT(with.differences(without, 226, 180, 734, 480), 500) << "the text is drawn";
        shop->callBackWithBuy(nullptr);
    }
}

// Dodge and thorns are percentages printed as "%d/" with the item atlas: its '/' cell draws a
// percent sign, two rings beside a bar, so some rows cross the sign's green ink more than once
// (a slash crosses each row once).
TEST_P(ShopPictureTest, TheItemAtlasPrintsItsSlashAsAPercentSign) {
    engine::Scene* scene = engine::Scene::create();
    auto* sign = engine::LabelAtlas::create("/", "shop2zi2.png", 14, 20, '.');
    sign->setScale(10);
    sign->setAnchorPoint({0, 0});
    sign->setPosition(100, 100);
    scene->addChild(sign);
    engine::Director::getInstance().runWithScene(scene);
    const Picture p = draw();
    int crossedTwice = 0;
    for (int y = 100; y < 300; ++y) {
        int runs = 0;
        bool inside = false;
        for (int x = 100; x < 240; ++x) {
            const Pixel px = p.at(x, y);
            const bool ink = px.g > 150 && px.r < 200;
            runs += ink && !inside;
            inside = ink;
        }
        crossedTwice += runs >= 2;
    }
    EXPECT_GT(crossedTwice, 40);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopPictureTest, ::testing::Values("en", "zh"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
