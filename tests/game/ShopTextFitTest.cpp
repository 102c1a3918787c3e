// Every text of the shops, in both languages, at its longest: inside the screen and inside the
// place its picture leaves for it (the label spaces the art keeps plain).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "bridge/EncodeUtil.h"
#include "engine/base/Language.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "menus/LoadGame.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"
#include "ui/MessagePlate.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

// The node's box in world points.
Rect worldBox(const Node* n) {
    const engine::AffineTransform t = n->nodeToWorldTransform();
    const engine::Size s = n->getContentSize();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 corner : {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)}) {
        const Vec2 p = t.apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// `inner` lies in `outer`, with half a point of rounding.
::testing::AssertionResult fits(const Rect& inner, const Rect& outer) {
    if (inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
        inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "x " << inner.getMinX() << ".." << inner.getMaxX() << " y "
                                         << inner.getMinY() << ".." << inner.getMaxY() << " outside x "
                                         << outer.getMinX() << ".." << outer.getMaxX() << " y " << outer.getMinY()
                                         << ".." << outer.getMaxY();
}

// A space of a picture (x0, y0, x1, y1 in its own points, origin bottom left) in world points.
Rect spaceOf(const Node* picture, float x0, float y0, float x1, float y1) {
    const engine::AffineTransform t = picture->nodeToWorldTransform();
    const Vec2 a = t.apply({x0, y0}), b = t.apply({x1, y1});
    return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

constexpr Rect kScreen(0, 0, 960, 640);

class ShopTextFitTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Language::setOverride(GetParam());
        LoadGame::loadSheets();  // the pictures with words of this language
        EncodeUtil::clearTable();
        EncodeUtil::LoadUTF8Code(std::string(GetParam()) == "zh" ? "localinfo/Utf8CodeInfo.txt"
                                                                 : "localinfo/Utf8CodeInfo-en.txt");
        store().setBoolForKey("gun_unlock_1", true);
        store().setIntegerForKey("Teach", 5);
    }
    void TearDown() override {
        EncodeUtil::clearTable();
        engine::Language::setOverride("en");
        LoadGame::loadSheets();
        engine::Language::setOverride("");
        GameFixture::TearDown();
    }
};

// Both prices of every gun at every discount: inside the screen and in their rows of the panel.
TEST_P(ShopTextFitTest, DiscountPanelPricesFit) {
    for (int number = 0; number < 4; ++number)
        for (int gun = 2; gun <= 10; ++gun) {
            SCOPED_TRACE("gun " + std::to_string(gun) + " discount " + std::to_string(number));
            engine::Director::getInstance().reset();
            store().setIntegerForKey("zheID_1", gun);
            store().setIntegerForKey("zheNumb_1", number);
            auto* shop = openScene<ShopScene2>(ShopScene2::scene());
            shop->updateGunInfo(gun);
            Node* panel = shop->getChildByTag(ShopScene2::kPricePanelTag);
            ASSERT_NE(panel, nullptr);
            const std::vector<engine::LabelAtlas*> prices = childrenOfType<engine::LabelAtlas>(panel);
            ASSERT_EQ(prices.size(), 2u);
            // The rows the caption picture leaves for today's price and the full one.
            const Rect rows[2] = {spaceOf(panel, 113, 0, 270, 33), spaceOf(panel, 113, 50, 270, 83)};
            for (int i = 0; i < 2; ++i) {
                EXPECT_TRUE(fits(worldBox(prices[i]), kScreen)) << prices[i]->getString();
                EXPECT_TRUE(fits(worldBox(prices[i]), rows[i])) << prices[i]->getString();
            }
        }
}

// The list's prices in the space left of their coins, the gold label right of its coin.
TEST_P(ShopTextFitTest, ListPricesAndGoldFit) {
    store().setIntegerForKey("MyGold", 9999999);
    auto* shop = openScene<ShopScene2>(ShopScene2::scene());
    for (int gun = 1; gun <= 10; ++gun) {
        Node* item = shop->getChildByTag(ShopScene2::kListTag)->getChildByTag(gun);
        for (Node* c : item->getChildren()) {
            if (auto* l = dynamic_cast<engine::LabelAtlas*>(c)) {
                EXPECT_TRUE(fits(worldBox(l), spaceOf(item, 120, 15, 292, 55))) << "gun " << gun;
            }
        }
    }
    EXPECT_TRUE(fits(worldBox(shop->getChildByTag(ShopScene2::kGoldTag)), Rect(700, 516, 260, 124)));
}

// Every item label at every level up to 99, in the spaces of the item picture.
TEST_P(ShopTextFitTest, ItemLabelsFitTheirSpaces) {
    const float spaces[4][4] = {{216, 99, 292, 123}, {216, 56, 292, 80}, {154, 12, 292, 36}, {18, 8, 120, 36}};
    for (int level : {0, 9, 10, 99}) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::Director::getInstance().reset();
        for (int k = 1; k <= 6; ++k) {
            store().setBoolForKey(formatKey("item_unlock_%d", k), true);
            store().setIntegerForKey(formatKey("item_level_%d", k), level);
            store().setFloatForKey(formatKey("item_level_%d_%d", k, 1), std::stof(ShopScene1::itemValueText(k, level)));
            store().setFloatForKey(formatKey("item_level_%d_%d", k, 2),
                                   std::stof(ShopScene1::itemValueText(k, level + 1)));
            store().setIntegerForKey(formatKey("item_level_%d_%d", k, 3), ShopScene1::upgradePrice(level + 1));
        }
        auto* shop = openScene<ShopScene1>(ShopScene1::scene());
        for (int k = 1; k <= 6; ++k) {
            Node* button = shop->getChildByTag(ShopScene1::kItemMenuTag + k)->getChildByTag(k);
            for (int tag = 100; tag <= 103; ++tag) {
                const float* s = spaces[tag - 100];
                EXPECT_TRUE(fits(worldBox(button->getChildByTag(tag)), spaceOf(button, s[0], s[1], s[2], s[3])))
                    << "item " << k << " label " << tag;
            }
        }
    }
}

// The lock messages: inside the panel, between its padlock and its OK button.
TEST_P(ShopTextFitTest, LockMessagesFitTheirPanel) {
    auto* shop = openScene<ShopScene1>(ShopScene1::scene());
    for (int item : {2, 3, 5, 6}) {
        shop->showMsgMagic(item);
        Node* panel = shop->getChildByTag(ShopScene1::kLockPanelTag)->getChildren().front();
        Node* text = panel->getChildren().front();
        EXPECT_TRUE(fits(worldBox(text), worldBox(panel))) << item;
        // Below the padlock's bottom (58 + 26 points under the panel's top), above OK's top.
        Node* ok = nullptr;
        for (Node* c : panel->getChildren())
            if (dynamic_cast<engine::Menu*>(c)) ok = c->getChildByTag(1);
        ASSERT_NE(ok, nullptr);
        const Rect between(worldBox(panel).getMinX(), worldBox(ok).getMaxY(), worldBox(panel).size.width,
                           worldBox(panel).getMaxY() - 84 - worldBox(ok).getMaxY());
        EXPECT_TRUE(fits(worldBox(text), between)) << item;
        shop->callBackWithBuy(nullptr);
    }
}

// The shops' messages on their plates.
TEST_P(ShopTextFitTest, MessagesFitTheirPlates) {
    auto* shop = openScene<ShopScene2>(ShopScene2::scene());
    for (const char* key : {"Buy1", "Buy2"}) {
        showMessagePlate(shop, EncodeUtil::strToUTF8(key), {255, 255, 0}, {480, 490}, ShopScene2::kMessageZ, 1.0f);
        Node* plate = shop->getChildren().back();
        Node* text = plate->getChildren().front();
        EXPECT_GT(text->getContentSize().width, 0) << key;
        EXPECT_TRUE(fits(worldBox(text), worldBox(plate))) << key;
        plate->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopTextFitTest, ::testing::Values("en", "zh"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
