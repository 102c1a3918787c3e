// The gun shop on the headless game: today's prices, buying with gold, the three carried keys
// (always shop ids), the state buttons, the rating bars, the list's scrolling, the tutorial
// steps and what survives in the settings file after a purchase.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "app/Notifications.h"
#include "battle/Loading.h"
#include "bridge/DialogBridge.h"
#include "bridge/EncodeUtil.h"
#include "engine/base/Language.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Touch.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "hud/TutorialShade.h"
#include "menus/SelectLevelScene.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"

using engine::Node;
using engine::Vec2;

namespace {

// Where the laser's BUY button stands with the list at its top.
constexpr Vec2 kLaserBuy{270, 345};

// Drives the gun shop in a headless game and checks the layer, the settings store and the running
// scene after simulated input. A test writes its settings first, then calls open(), which builds
// the shop from them and keeps the layer in `shop` for the helpers; after a director reset it has
// to open the shop again. press() calls the shop's callback directly, while send(), drag() and
// tap() go through the director's touch handling, so only those show what lies under a finger.
// Buying is delayed, so tests run frames between the press and the checks on gold and ownership.
class GunShopTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The basic gun counts as owned from the start, which is why its price field reads "Owned"
        // in these tests.
        store().setBoolForKey("gun_unlock_1", true);
        store().setIntegerForKey("Teach", 5);  // tutorial over unless a test says otherwise
        engine::Language::setOverride("en");
        EncodeUtil::clearTable();
        // Messages on the plate are looked up by keys such as "Buy1" in this table, so it is
        // emptied and loaded again before each test, and emptied again in TearDown().
        EncodeUtil::LoadUTF8Code(DialogBridge::getImageNameEN("localinfo/Utf8CodeInfo.txt").c_str());
    }
    void TearDown() override {
        // The fixture's own settings are undone before the base class takes the game down, the
        // reverse of the order in SetUp().
        engine::Language::setOverride("");
        EncodeUtil::clearTable();
        GameFixture::TearDown();
    }
    // Opens the shop as the level select does and returns its layer.
    ShopScene2* open() {
        shop = openScene<ShopScene2>(ShopScene2::scene());
        return shop;
    }
    // Goes past hit testing and the enabled state of the menus: the callback runs even when a
    // finger could not reach the button. What the press does depends on the button's state: buy,
    // carry or put back.
    void press(int id) { shop->callBackWithMenu(shop->stateButton(id)); }
    // Slots count from 0 to 2, so the keys are select_gun_0 to select_gun_2. A value of 0 means
    // the slot is empty.
    int carried(int slot) { return store().getIntegerForKey("select_gun_" + std::to_string(slot)); }
    // The list items are tagged with their gun ids, 1 to 10. The result is not checked here, so an
    // id without an item gives null.
    Node* listItem(int id) { return shop->getChildByTag(ShopScene2::kListTag)->getChildByTag(id); }
    bool hasParticles() {
        // The sparkles are told from other particle systems by their z order, and only direct
        // children of the shop are searched.
        for (Node* c : shop->getChildren())
            if (dynamic_cast<engine::ParticleSystem*>(c) && c->getZOrder() == ShopScene2::kSparksZ) return true;
        return false;
    }
    // One finger's event through the director (design coordinates), and the frame that handles it.
    void send(engine::InputEvent::Type type, Vec2 at) {
        // The director takes y measured from the top of a screen 640 high, while the tests measure
        // it from the bottom: design point (100, 200) is queued as (100, 440). The finger always
        // has id 0.
        engine::Director::getInstance().queueEvent({type, {{0, Vec2(at.x, 640 - at.y)}}});
        frames(1);
    }
    // A finger through the director: down at `from`, `steps` moves of one frame each to `to`, up.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        send(engine::InputEvent::Type::TouchesBegan, from);
        // The cast to float matters, as i / steps in whole numbers would stay 0 until the last
        // move. The moves are equal, and their size decides how far the list is flung on lifting:
        // 300 points in 10 steps gives a last step of 30.
        for (int i = 1; i <= steps; ++i)
            send(engine::InputEvent::Type::TouchesMoved, from + (to - from) * (float(i) / steps));
        // Lifting at the point of the last move adds no further movement of its own.
        send(engine::InputEvent::Type::TouchesEnded, to);
    }
    float listY() { return shop->getChildByTag(ShopScene2::kListTag)->getPositionY(); }
    // What the price field of a list item reads: "Owned", a price, or today's price and the
    // struck-out full one as "6000 was 8000" (a strike bar must cross the full price).
    std::string listPrice(int id) {
        // Trouble is returned as text rather than asserted, so a failing comparison prints what
        // was wrong with the field beside the expected price.
        Node* field = listItem(id)->getChildByTag(ShopScene2::kListPriceTag);
        if (!field) return "no price field";
        // A single text label is the "Owned" case; prices are drawn with LabelAtlas digits, so
        // they fall through to the checks below.
        if (auto labels = childrenOfType<engine::Label>(field); labels.size() == 1) return labels[0]->getString();
        const std::vector<engine::LabelAtlas*> digits = childrenOfType<engine::LabelAtlas>(field);
        if (digits.size() == 1) return digits[0]->getString();
        // From here on exactly two numbers are expected, today's price first and the full price
        // second in child order.
        if (digits.size() != 2) return "unexpected price field";
        const std::vector<engine::LayerColor*> strikes = childrenOfType<engine::LayerColor>(field);
        // Both numbers and the strike bar are children of the same field, so their boxes share one
        // coordinate system and can be compared directly.
        const engine::Rect was = digits[1]->boundingBox(), today = digits[0]->boundingBox();
        if (strikes.size() != 1 || !strikes[0]->boundingBox().intersectsRect(was)) return "full price not struck";
        // The full price must end before today's price begins and must not run out of the field on
        // the left. Long prices such as "334687" beside "478125" are the tight case.
        if (was.getMaxX() > today.getMinX() || was.getMinX() < ShopScene2::kPriceLeft) return "prices overlap";
        return digits[0]->getString() + " was " + digits[1]->getString();
    }
    ShopScene2* shop = nullptr;
};

// ---- prices ---------------------------------------------------------------------------------

struct PriceCase {
    // The three sale places: index k is written to the keys zheID_(k+1) and zheNumb_(k+1). The id
    // names the gun on sale and the number picks its percentage, from 0 for 70 to 3 for 85; an id
    // of 0 leaves the place empty.
    int zheId[3], zheNumb[3];
    int gun, price;
};

// GoogleTest finds this overload through the argument's namespace and prints the case in words
// instead of raw bytes when a test fails.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << "gun " << c.gun << " with zheID {" << c.zheId[0] << "," << c.zheId[1] << "," << c.zheId[2] << "} zheNumb {"
        << c.zheNumb[0] << "," << c.zheNumb[1] << "," << c.zheNumb[2] << "}";
}

class GunShopPriceTest : public GunShopTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(GunShopPriceTest, TodaysPriceUsesTheLastMatchingDiscountAndTruncates) {
    const PriceCase& c = GetParam();
    // The places are written before open(), so the shop is built with them already in the store.
    for (int k = 0; k < 3; ++k) {
        store().setIntegerForKey("zheID_" + std::to_string(k + 1), c.zheId[k]);
        store().setIntegerForKey("zheNumb_" + std::to_string(k + 1), c.zheNumb[k]);
    }
    open();
    EXPECT_EQ(shop->gunPrice(c.gun), c.price);
}

// In the case {4, 9, 4} gun 4 stands in the first place at 70 percent, which would be 56000, and
// in the third at 80 percent, and the third gives 64000. In {5, 7, 0} the third place has a number
// but no gun, so gun 4 keeps its full 80000.
INSTANTIATE_TEST_SUITE_P(Discounts, GunShopPriceTest,
                         ::testing::Values(PriceCase{{0, 0, 0}, {0, 0, 0}, 4, 80000},   // no discount today
                                           PriceCase{{4, 0, 0}, {0, 0, 0}, 4, 56000},   // number 0: 70 %
                                           PriceCase{{0, 4, 0}, {0, 1, 0}, 4, 60000},   // number 1: 75 %
                                           PriceCase{{0, 0, 4}, {0, 0, 2}, 4, 64000},   // number 2: 80 %
                                           PriceCase{{4, 0, 0}, {3, 0, 0}, 4, 68000},   // number 3: 85 %
                                           PriceCase{{2, 0, 0}, {1, 0, 0}, 2, 358593},  // 358593.75 cut down
                                           PriceCase{{2, 0, 0}, {3, 0, 0}, 2, 406406},  // 406406.25 cut down
                                           PriceCase{{2, 0, 0}, {0, 0, 0}, 2, 334687},  // 334687.5 cut down
                                           PriceCase{{4, 9, 4}, {0, 0, 2}, 4, 64000},   // a later place wins
                                           PriceCase{{5, 7, 0}, {0, 3, 1}, 4, 80000},   // other guns on sale
                                           PriceCase{{0, 0, 0}, {0, 0, 0}, 1, 0}));     // the basic gun is free

// Every gun's price in the list, and today's price at each discount number (70, 75, 80 and
// 85 percent, the fraction cut off), worked out by hand.
struct GunPrices {
    int gun;
    // Kept as text because it is compared with the digits on screen; std::stoi turns it into a
    // number for gunPrice().
    const char* full;
    // Indexed by the discount number: for gun 3 at 8000, onSale[1] is 75 percent, 6000.
    int onSale[4];
};

TEST_F(GunShopTest, EveryGunAtFullPriceAndAtEachDiscountNumber) {
    const GunPrices table[] = {
        {1, "0", {0, 0, 0, 0}},
        {2, "478125", {334687, 358593, 382500, 406406}},
        {3, "8000", {5600, 6000, 6400, 6800}},
        {4, "80000", {56000, 60000, 64000, 68000}},
        {5, "187500", {131250, 140625, 150000, 159375}},
        {6, "262500", {183750, 196875, 210000, 223125}},
        {7, "337500", {236250, 253125, 270000, 286875}},
        {8, "337500", {236250, 253125, 270000, 286875}},
        {9, "487500", {341250, 365625, 390000, 414375}},
        {10, "562500", {393750, 421875, 450000, 478125}},
    };
    for (const GunPrices& g : table) {
        SCOPED_TRACE("gun " + std::to_string(g.gun));
        // Takes the sale off again. zheNumb_1 still holds 3 from the gun before, which does
        // nothing while the id is 0.
        store().setIntegerForKey("zheID_1", 0);
        open();
        EXPECT_EQ(listPrice(g.gun), g.gun == 1 ? "Owned" : g.full);
        EXPECT_EQ(shop->gunPrice(g.gun), std::stoi(g.full));
        for (int numb = 0; numb < 4; ++numb) {
            SCOPED_TRACE("discount number " + std::to_string(numb));
            store().setIntegerForKey("zheID_1", g.gun);
            store().setIntegerForKey("zheNumb_1", numb);
            // The old shop is taken down so that the next one is built from the new discount. The
            // store keeps its values across this reset.
            engine::Director::getInstance().reset();
            open();
            EXPECT_EQ(shop->gunPrice(g.gun), g.onSale[numb]);
            if (g.gun == 1) {  // owned from the start: no price, no discount pictures
                EXPECT_EQ(listPrice(g.gun), "Owned");
                continue;
            }
            EXPECT_EQ(listPrice(g.gun), std::to_string(g.onSale[numb]) + " was " + g.full)
                << "the list shows the price BUY takes";
            // The price panel belongs to the gun last looked at, so this gun has to be chosen
            // before its panel can be read.
            shop->updateGunInfo(g.gun);
            Node* panel = shop->getChildByTag(ShopScene2::kPricePanelTag);
            // An ASSERT rather than an EXPECT, because the lines below use the panel and would
            // crash on null; the other null and size checks in these tests serve the same end.
            ASSERT_NE(panel, nullptr);
            // today's price and the full one, each on its own plate: the first price is today's
            const std::vector<engine::LabelAtlas*> prices = childrenOfType<engine::LabelAtlas>(panel);
            ASSERT_EQ(prices.size(), 2u);
            EXPECT_EQ(prices[0]->getString(), std::to_string(g.onSale[numb]));
            EXPECT_EQ(prices[1]->getString(), g.full);
        }
        engine::Director::getInstance().reset();
    }
}

TEST_F(GunShopTest, DiscountedGunShowsBadgeAndBothPricesUntilOwned) {
    store().setIntegerForKey("zheID_1", 4);
    store().setIntegerForKey("zheNumb_1", 2);
    store().setIntegerForKey("zheID_2", 7);
    // Gun 7 is both on sale and owned, which shows that owning wins over the discount in the list
    // and in the info panel.
    store().setBoolForKey("gun_unlock_7", true);
    open();
    EXPECT_NE(listItem(4)->getChildByTag(ShopScene2::kBadgeTag), nullptr);
    EXPECT_EQ(listItem(7)->getChildByTag(ShopScene2::kBadgeTag), nullptr) << "an owned gun shows no badge";
    EXPECT_EQ(listItem(5)->getChildByTag(ShopScene2::kBadgeTag), nullptr);
    // The list shows today's price beside the full one struck out, an owned gun that it is
    // owned; the info panel today's price above the full one in grey.
    EXPECT_EQ(listPrice(4), "64000 was 80000");
    EXPECT_EQ(listPrice(7), "Owned");
    EXPECT_EQ(listPrice(5), "187500");

    shop->updateGunInfo(4);
    ASSERT_NE(shop->getChildByTag(ShopScene2::kDiscountTag), nullptr);
    Node* panel = shop->getChildByTag(ShopScene2::kPricePanelTag);
    ASSERT_NE(panel, nullptr);
    const std::vector<engine::LabelAtlas*> prices = childrenOfType<engine::LabelAtlas>(panel);
    ASSERT_EQ(prices.size(), 2u);
    engine::LabelAtlas* now = prices[0];
    engine::LabelAtlas* full = prices[1];
    EXPECT_EQ(now->getString(), "64000");
    EXPECT_EQ(now->getPosition(), Vec2(113, 0));
    EXPECT_EQ(full->getString(), "80000");
    EXPECT_EQ(full->getPosition(), Vec2(113, 50));
    EXPECT_EQ(full->getColor(), (engine::Color3B{50, 50, 50}));

    // Coming from gun 4, whose discount pictures and price panel are up, this also checks that
    // they are taken away and not merely left out for a new gun.
    shop->updateGunInfo(7);
    EXPECT_EQ(shop->getChildByTag(ShopScene2::kDiscountTag), nullptr) << "owned: no discount pictures";
    EXPECT_EQ(shop->getChildByTag(ShopScene2::kPricePanelTag), nullptr);
}

// ---- buying ---------------------------------------------------------------------------------

TEST_F(GunShopTest, TooLittleGoldShowsBuy2AndBuysNothing) {
    // One gold short of the 8000 that gun 3 costs, the closest amount that must still be refused.
    store().setIntegerForKey("MyGold", 7999);
    open();
    press(3);
    // Longer than the delay before a purchase, so a sale wrongly set going would have shown up by
    // now, and still short enough for the plate to be up.
    frames(30);
    EXPECT_EQ(plateText(shop), tableText("Buy2"));
    EXPECT_FALSE(store().getBoolForKey("gun_unlock_3"));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 7999);
    // The button states are -1 for a gun still to be bought, 0 for one owned but not carried and 1
    // for one carried.
    EXPECT_EQ(ShopScene2::buttonState(shop->stateButton(3)), -1);
    EXPECT_FALSE(hasParticles());
    frames(40);
    EXPECT_EQ(plateText(shop), "") << "the plate goes after a second";
}

TEST_F(GunShopTest, ExactlyEnoughGoldBuysTheDiscountedGunAfterATenthOfASecond) {
    std::string dir = engine::FileUtils::getInstance().makeTemporaryDataDirectory();
    // Needs a real file: the message "Purchase complete!" waits until the purchase is on disk,
    // which never happens with a store held in memory only.
    ASSERT_TRUE(store().open(dir));
    store().setIntegerForKey("zheID_3", 3);
    store().setIntegerForKey("zheNumb_3", 0);
    // The price is met to the last coin, so a check asking for more gold than the price would fail
    // here, and the balance must end at 0.
    store().setIntegerForKey("MyGold", 5600);  // 8000 x 70 %
    open();
    EXPECT_EQ(listPrice(3), "5600 was 8000") << "the price BUY takes is the one shown";
    press(3);
    EXPECT_EQ(plateText(shop), "") << "\"Purchase complete!\" waits for the purchase";
    EXPECT_FALSE(store().getBoolForKey("gun_unlock_3")) << "the purchase follows a tenth of a second later";
    // Seven frames are enough to pass the tenth of a second; the checks before this line ran
    // without a single frame after the press.
    frames(7);
    EXPECT_TRUE(store().getBoolForKey("gun_unlock_3"));
    // "Purchase complete!" once the writer has the purchase on disk, at the frame after.
    ASSERT_TRUE(store().waitForWriter());
    frames(1);
    EXPECT_EQ(plateText(shop), tableText("Buy1"));
    EXPECT_EQ(shop->iGold, 0);
    EXPECT_EQ(dynamic_cast<engine::LabelAtlas*>(shop->getChildByTag(ShopScene2::kGoldTag))->getString(), "0");
    EXPECT_EQ(listItem(3)->getChildByTag(ShopScene2::kBadgeTag), nullptr) << "badge gone";
    EXPECT_EQ(listPrice(3), "Owned");
    EXPECT_EQ(shop->getChildByTag(ShopScene2::kDiscountTag), nullptr);
    EXPECT_EQ(ShopScene2::buttonState(shop->stateButton(3)), 0);
    EXPECT_TRUE(hasParticles());
    EXPECT_EQ(carried(0), 0) << "bought, not yet carried";

    // The purchase reached the file: a fresh store on the same folder reads it back.
    store().resetForTests();
    // The store was emptied just before, so the values read below can only come from the file.
    ASSERT_TRUE(store().open(dir));
    EXPECT_TRUE(store().getBoolForKey("gun_unlock_3"));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 0);
    // The store lets go of the folder's file before the folder is deleted.
    store().resetForTests();
    std::filesystem::remove_all(dir);
}

TEST_F(GunShopTest, APurchaseThatIsNotOnDiskIsNeverReportedComplete) {
    // No file at all: the purchase stands in memory, and nothing says it is complete.
    store().setIntegerForKey("MyGold", 8000);
    open();
    press(3);
    // Well past the purchase delay, so the message had ample time to appear if it did not depend
    // on the disk.
    frames(60);
    EXPECT_TRUE(store().getBoolForKey("gun_unlock_3"));
    EXPECT_EQ(plateText(shop), "") << "a purchase held only in memory is not complete";
}

TEST_F(GunShopTest, APurchaseIsReportedCompleteOnlyOnceTheLockedFileTakesIt) {
    const std::string dir = engine::FileUtils::getInstance().makeTemporaryDataDirectory();
    ASSERT_TRUE(store().open(dir));
    store().setIntegerForKey("MyGold", 8000);
    // The starting gold is put on disk before the lock is taken, so the purchase is what the
    // locked file holds up.
    ASSERT_TRUE(store().flush());
    ASSERT_TRUE(store().waitForWriter());
    // Another program holds the file's write lock, as the sqlite3 shell in a transaction does.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((std::filesystem::path(dir) / "settings.sqlite").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would leave the file unlocked until
    // this connection first wrote something.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    open();
    press(3);
    frames(10);
    // The gun is owned in memory even though the file refuses it, so the missing message below is
    // down to the disk and not to a failed purchase.
    ASSERT_TRUE(store().getBoolForKey("gun_unlock_3"));
    // The result is left unchecked on purpose, since saving is expected to fail while the lock is
    // held.
    store().waitForWriter();  // the writer gave up on the lock for now
    frames(2);
    EXPECT_EQ(plateText(shop), "") << "the purchase is not on disk yet";
    EXPECT_FALSE(store().saveProblem().empty());
    // The lock goes: the writer's next try saves the purchase, and only then the message shows.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    bool shown = false;
    // The writer tries again in real time, not in game frames, so the loop sleeps 25 ms a round
    // for at most 400 rounds, about ten seconds. One frame a round lets the shop notice the save,
    // and the loop stops at the first sight of the plate because it goes again after a second.
    for (int i = 0; i < 400 && !shown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        frames(1);
        shown = plateText(shop) == EncodeUtil::strToUTF8("Buy1");
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(store().saveProblem().empty());
    store().resetForTests();
    ASSERT_TRUE(store().open(dir));
    EXPECT_TRUE(store().getBoolForKey("gun_unlock_3"));
    store().resetForTests();
    std::filesystem::remove_all(dir);
}

TEST_F(GunShopTest, GoldSpentBeforeThePurchaseCompletesBuysNothing) {
    store().setIntegerForKey("MyGold", 8000);
    open();
    press(3);
    // The gold was enough at the press and is not when the delayed purchase runs. The shop
    // therefore has to check it a second time, or the balance would fall to 100 - 8000.
    store().setIntegerForKey("MyGold", 100);
    // The shop refreshes its own gold count on this note, as it would when gold is spent
    // elsewhere.
    engine::NotificationCenter::getInstance().postNotification(kNoteGoldChanged);
    frames(10);
    EXPECT_FALSE(store().getBoolForKey("gun_unlock_3"));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 100);
    EXPECT_EQ(ShopScene2::buttonState(shop->stateButton(3)), -1);
}

// ---- carried guns ---------------------------------------------------------------------------

TEST_F(GunShopTest, ButtonsStartFromOwnedAndCarriedKeys) {
    store().setBoolForKey("gun_unlock_4", true);
    store().setBoolForKey("gun_unlock_7", true);
    // This is the second slot, as slots count from 0. Gun 4 is owned and carried, gun 7 only
    // owned.
    store().setIntegerForKey("select_gun_1", 4);
    open();
    // Index 0 is unused so that gun ids index the array directly. Gun 1 reads 1 although no slot
    // holds it.
    const int expected[11] = {0, 1, -1, -1, 1, -1, -1, 0, -1, -1, -1};
    for (int id = 1; id <= 10; ++id) EXPECT_EQ(ShopScene2::buttonState(shop->stateButton(id)), expected[id]) << id;
}

TEST_F(GunShopTest, CarryingAFourthGunReplacesKeyZero) {
    for (int id : {3, 4, 5, 6}) store().setBoolForKey("gun_unlock_" + std::to_string(id), true);
    open();
    // The guns go into the first empty slot in turn, leaving {3, 4, 5}.
    for (int id : {3, 4, 5}) press(id);
    EXPECT_EQ(carried(0), 3);
    EXPECT_EQ(carried(1), 4);
    EXPECT_EQ(carried(2), 5);
    // With no slot empty the new gun takes slot 0, giving {6, 4, 5}. Gun 3 stays owned, so its
    // button must drop back from 1 to 0.
    press(6);
    EXPECT_EQ(carried(0), 6) << "shop ids, not gun ids";
    EXPECT_EQ(carried(1), 4);
    EXPECT_EQ(carried(2), 5);
    EXPECT_EQ(ShopScene2::buttonState(shop->stateButton(3)), 0);
    EXPECT_EQ(ShopScene2::buttonState(shop->stateButton(6)), 1);
    // The panel's icons follow the keys.
    // Each slot adds its frame, its menu and its icon, in that order.
    auto* icon0 = dynamic_cast<engine::Sprite*>(shop->getChildByTag(ShopScene2::kCarriedTag)->getChildren().at(2));
    ASSERT_NE(icon0, nullptr);
    EXPECT_TRUE(icon0->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName("logo_gun_6.png")));
}

TEST_F(GunShopTest, PuttingBackLeavesAHoleThatTheNextGunFills) {
    for (int id : {3, 4, 5, 8}) store().setBoolForKey("gun_unlock_" + std::to_string(id), true);
    open();
    for (int id : {3, 4, 5}) press(id);
    press(3);  // carried -> put back
    // The keys become {0, 4, 5}: the other guns do not move up, so each keeps its place in the
    // bottom panel.
    EXPECT_EQ(carried(0), 0);
    EXPECT_EQ(carried(1), 4);
    EXPECT_EQ(carried(2), 5);
    EXPECT_EQ(ShopScene2::buttonState(shop->stateButton(3)), 0);
    // Gun 8 goes into the empty slot 0 rather than replacing a carried gun, giving {8, 4, 5}.
    press(8);
    EXPECT_EQ(carried(0), 8);
    EXPECT_EQ(carried(1), 4);

    // A slot of the bottom panel puts its gun back and frees its button.
    auto* slot = engine::MenuItem::create();
    // The tag tells the callback which slot was pressed, counted from 0, not which gun is in it;
    // slot 1 holds gun 4 here.
    slot->setTag(1);
    shop->callBackFromSelectList(slot);
    EXPECT_EQ(carried(1), 0);
    EXPECT_EQ(ShopScene2::buttonState(shop->stateButton(4)), 0);
}

TEST_F(GunShopTest, BasicGunButtonDoesNothing) {
    open();
    // Another gun is looked at first, so a press that wrongly opened the information for gun 1
    // would change the big picture.
    shop->updateGunInfo(5);
    // Compared by address below: building the picture anew would already count as a reaction.
    Node* before = shop->getChildByTag(ShopScene2::kBigGunTag);
    press(1);
    EXPECT_EQ(shop->getChildByTag(ShopScene2::kBigGunTag), before) << "not even the information panel";
    EXPECT_EQ(ShopScene2::buttonState(shop->stateButton(1)), 1);
    EXPECT_EQ(carried(0), 0);
    // Its picture still shows it.
    auto* picture = engine::MenuItem::create();
    // For the pictures in the list the tag is the gun id, unlike the slot number used by the
    // bottom panel.
    picture->setTag(1);
    shop->callBackWithGun(picture);
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(shop->getChildByTag(ShopScene2::kBigGunTag))
                    ->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName("gun1.png")));
}

TEST_F(GunShopTest, RatingBarsAreCropsOfTheFullBar) {
    open();
    shop->updateGunInfo(9);  // blue-light gun: 1.0, 0.9, 0.5
    // A rating is a share of the full 454 points: 0.9 gives 408.6 and 0.5 gives 227.
    const float widths[3] = {454, 0.9f * 454, 0.5f * 454};
    for (int i = 0; i < 3; ++i) {
        auto* batch = dynamic_cast<engine::SpriteBatchNode*>(shop->getChildByTag(ShopScene2::kRatingTag + i));
        ASSERT_NE(batch, nullptr);
        ASSERT_EQ(batch->getChildren().size(), 1u);
        auto* bar = dynamic_cast<engine::Sprite*>(batch->getChildren()[0]);
        // The length comes from the part of the texture shown, not from scaling, so the bar's
        // drawing is cut off and not squeezed.
        EXPECT_NEAR(bar->getTextureRect().size.width, widths[i], 0.01f);
        // The three bars lie 40 points apart, at y 206, 166 and 126.
        EXPECT_EQ(bar->getPosition(), Vec2(490, 206 - 40.0f * i));
    }
    int batches = 0;
    // A cast that succeeds adds 1. Bars left over from an earlier gun would push the sum above 3.
    for (Node* c : shop->getChildren()) batches += dynamic_cast<engine::SpriteBatchNode*>(c) != nullptr;
    EXPECT_EQ(batches, 3) << "the old bars are replaced, not stacked";
    size_t children = shop->getChildren().size();
    // The round ends on gun 9, the one shown when the children were counted, because the number of
    // parts may differ from gun to gun.
    for (int id : {2, 5, 9}) shop->updateGunInfo(id);
    EXPECT_EQ(shop->getChildren().size(), children) << "looking at guns adds nothing for good";
}

// ---- scrolling ------------------------------------------------------------------------------

TEST_F(GunShopTest, DragMovesTheListOnlyInsideItsRangeAndAreaAndAFlickCarriesOn) {
    open();
    using Type = engine::InputEvent::Type;
    Node* list = shop->getChildByTag(ShopScene2::kListTag);
    Node* knob = shop->getChildByTag(ShopScene2::kTrackTag)->getChildByTag(ShopScene2::kKnobTag);
    send(Type::TouchesBegan, {100, 200});
    send(Type::TouchesMoved, {100, 300});
    EXPECT_TRUE(shop->bDragging);
    // The list opens at 450, and the finger's 100 points up carry it to 550.
    EXPECT_FLOAT_EQ(list->getPositionY(), 550);
    // The knob runs down 325 points while the list goes from 440 to 1325, a range of 885. At 550
    // the list has done 110 of them, so the knob has come down about 40.4 and stands near 310.6.
    EXPECT_NEAR(knob->getPositionY(), 325 - 110 * 325.0f / 885 + 26, 0.01f);
    send(Type::TouchesMoved, {100, 1200});
    EXPECT_FLOAT_EQ(list->getPositionY(), 550) << "past 1325 the list stays where it was";
    // From the last accepted point, y 300, this is a move of 910 and is refused as well. Had the
    // refused 1200 become the last point, it would be a move of 10 and the list would slip to 560.
    send(Type::TouchesMoved, {100, 1210});
    EXPECT_FLOAT_EQ(list->getPositionY(), 550) << "the refused move did not become the drag's last point";
    // A fast upward move and lifting: carried on, but never past 1325.
    send(Type::TouchesMoved, {100, 1260});
    send(Type::TouchesEnded, {100, 1260});
    EXPECT_FALSE(shop->bDragging);
    // Gives the carried-on movement time to finish; at 1325 the knob is at the low end of its
    // travel, y 26.
    frames(20);
    EXPECT_FLOAT_EQ(list->getPositionY(), 1325);
    EXPECT_NEAR(knob->getPositionY(), 26, 0.01f);

    // A touch that begins outside the list area never scrolls it.
    send(Type::TouchesBegan, {500, 300});
    send(Type::TouchesMoved, {500, 200});
    send(Type::TouchesEnded, {500, 200});
    frames(20);
    EXPECT_FLOAT_EQ(list->getPositionY(), 1325);
}

// ---- tutorial and tabs ----------------------------------------------------------------------

struct TeachCase {
    int teach;
    bool shade;
    Vec2 hand;
    // Whether the top controls with tags 1 to 4 are enabled, so tag t is read at index t - 1. Like
    // `hand`, it is not looked at when `shade` is false.
    bool top[4];
    int liveButton;  // list item whose state button stays enabled, 0 none
};

void PrintTo(const TeachCase& c, std::ostream* os) { *os << "Teach " << c.teach; }

class GunShopTeachTest : public GunShopTest, public ::testing::WithParamInterface<TeachCase> {};

TEST_P(GunShopTeachTest, EachStepLeavesOnlyItsControlLive) {
    const TeachCase& c = GetParam();
    store().setIntegerForKey("Teach", c.teach);
    store().setIntegerForKey("MyGold", 10000);  // the first won battle's prize
    open();
    EXPECT_EQ(shop->getChildByTag(kTutorialShadeTag) != nullptr, c.shade);
    auto* list = dynamic_cast<engine::ScrollView*>(shop->getChildByTag(ShopScene2::kListTag));
    ASSERT_NE(list, nullptr);
    // Outside a lesson both the layer and the list take touches; during one both are held, so the
    // list cannot scroll the wanted button away from the hand.
    EXPECT_EQ(shop->isTouchEnabled(), !c.shade);
    EXPECT_EQ(list->isDragEnabled(), !c.shade) << "a lesson step holds the list still";
    Node* hand = shop->getChildByTag(ShopScene2::kHandTag);
    ASSERT_EQ(hand != nullptr, c.shade);
    // With no lesson running there is no hand and nothing is locked, so the remaining checks do
    // not apply.
    if (!hand) return;
    EXPECT_EQ(hand->getPosition(), c.hand);
    Node* top = shop->getChildByTag(ShopScene2::kTopMenuTag);
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_EQ(dynamic_cast<engine::MenuItem*>(top->getChildByTag(tag))->isEnabled(), c.top[tag - 1]) << tag;
    for (int id = 1; id <= 10; ++id) {
        EXPECT_FALSE(dynamic_cast<engine::Menu*>(listItem(id)->getChildByTag(ShopScene2::kGunMenuTag))->isEnabled());
        // Guns are numbered from 1, so a liveButton of 0 matches none and every state menu must be
        // disabled.
        EXPECT_EQ(dynamic_cast<engine::Menu*>(listItem(id)->getChildByTag(ShopScene2::kStateMenuTag))->isEnabled(),
                  id == c.liveButton)
            << id;
    }
}

// Step 0 points at GO, step 1 at the state button of gun 3 and step 2 at the ITEMS tab. Steps 3
// and 5 stand for a finished gun shop lesson.
INSTANTIATE_TEST_SUITE_P(Steps, GunShopTeachTest,
                         ::testing::Values(TeachCase{0, true, {854, 117}, {false, false, false, true}, 0},
                                           TeachCase{1, true, {280, 260}, {false, false, false, false}, 3},
                                           TeachCase{2, true, {393, 600}, {false, true, false, false}, 0},
                                           TeachCase{3, false, {}, {}, 0}, TeachCase{5, false, {}, {}, 0}));

TEST_F(GunShopTest, TutorialBuyAndCarryTheRifleThenOpenTheItemTab) {
    store().setIntegerForKey("Teach", 1);
    store().setIntegerForKey("MyGold", 10000);
    open();
    press(3);
    frames(10);
    ASSERT_TRUE(store().getBoolForKey("gun_unlock_3"));
    EXPECT_EQ(store().getIntegerForKey("Teach"), 1) << "buying alone does not move on";
    // The same button now carries the gun, since it is owned, and it is the carrying that moves
    // the lesson from 1 to 2.
    press(3);
    EXPECT_EQ(carried(0), 3);
    EXPECT_EQ(store().getIntegerForKey("Teach"), 2);
    EXPECT_EQ(shop->getChildByTag(ShopScene2::kHandTag)->getPosition(), Vec2(393, 600));

    auto* tab = shop->getChildByTag(ShopScene2::kTopMenuTag)->getChildByTag(ShopScene2::kItemTabTag);
    shop->callBackWithTop(tab);
    EXPECT_EQ(store().getIntegerForKey("Teach"), 3);
    // The new scene is looked for only after a frame has run, and its layer is expected to be the
    // scene's first child.
    frames(1);
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    EXPECT_NE(dynamic_cast<ShopScene1*>(running->getChildren().front()), nullptr);
}

TEST_F(GunShopTest, StartButtonOpensTheLoadingScreen) {
    open();
    shop->callBackWithTop(shop->getChildByTag(ShopScene2::kTopMenuTag)->getChildByTag(ShopScene2::kStartTag));
    frames(1);
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    EXPECT_NE(dynamic_cast<Loading*>(running->getChildren().front()), nullptr);
}

TEST_F(GunShopTest, GoldLabelFollowsUpDataGold) {
    store().setIntegerForKey("MyGold", 1234);
    open();
    store().setIntegerForKey("MyGold", 98765);
    engine::NotificationCenter::getInstance().postNotification(kNoteGoldChanged);
    // Checked without running a frame: the note alone has to bring both the count and the label up
    // to date.
    EXPECT_EQ(shop->iGold, 98765);
    EXPECT_EQ(dynamic_cast<engine::LabelAtlas*>(shop->getChildByTag(ShopScene2::kGoldTag))->getString(), "98765");
}

// ---- what the player sees is what a tap does ---------------------------------------------

TEST_F(GunShopTest, ADoubleTapOnBuyPaysOnce) {
    // The gaps reach from well inside the purchase delay to past it, so the second tap meets a
    // pending purchase as well as a finished one.
    for (int gap : {3, 5, 8}) {
        SCOPED_TRACE("second tap " + std::to_string(gap) + " frames later");
        engine::Director::getInstance().reset();
        // The store outlives the director's reset, so the gun bought in the round before has to be
        // taken away again.
        store().setBoolForKey("gun_unlock_2", false);
        // With gold for one laser only, the second purchase would fail for lack of money and hide
        // a double payment. Here paying twice would leave 0 instead of 478125.
        store().setIntegerForKey("MyGold", 956250);  // twice the laser
        open();
        tap(kLaserBuy);
        frames(gap - 1);
        tap(kLaserBuy);
        frames(30);
        EXPECT_TRUE(store().getBoolForKey("gun_unlock_2"));
        EXPECT_EQ(store().getIntegerForKey("MyGold"), 478125);
        EXPECT_EQ(shop->iGold, 478125);
    }
}

// What must be seen after the tap. PutBack stays in the gun shop as GunShop does, but expects one
// carried slot to be emptied.
enum class Shows { ItemShop, LevelSelect, Loading, GunShop, PutBack };

struct HiddenCase {
    const char* name;
    Vec2 at;
    Shows shows;
    int slot;  // PutBack: the carried slot the tap frees
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class GunShopHiddenButtonTest : public GunShopTest, public ::testing::WithParamInterface<HiddenCase> {};

// With the list scrolled to either end, the fixed bars over its edges do what they show, and no
// list button hidden under them is pressed.
TEST_P(GunShopHiddenButtonTest, BarsOverTheScrolledListDoWhatTheyShowAndBuyNothing) {
    const HiddenCase& c = GetParam();
    // Different list buttons lie under the bars at the two ends, so the same tap is tried at both.
    for (bool bottom : {true, false}) {
        SCOPED_TRACE(bottom ? "list scrolled to its last gun" : "list back at its first gun");
        engine::Director::getInstance().reset();
        // Guns 3, 4 and 5 are owned and carried, the others for sale. The settings are written
        // anew in both rounds because the first tap may have emptied a slot.
        for (int id = 2; id <= 10; ++id) store().setBoolForKey("gun_unlock_" + std::to_string(id), id >= 3 && id <= 5);
        for (int s = 0; s < 3; ++s) store().setIntegerForKey("select_gun_" + std::to_string(s), 3 + s);
        // More than all the guns together cost, so a hidden BUY that took the tap could not go
        // unnoticed for lack of gold.
        store().setIntegerForKey("MyGold", 10000000);
        open();
        drag({180, 150}, {180, 450});  // up: the list runs to its end
        frames(20);
        // The drag takes the list from 450 to 750, and the fling, twenty times the last step of
        // 30, would add 600; the list stops at its limit of 1325.
        ASSERT_FLOAT_EQ(listY(), 1325);
        if (!bottom) {
            drag({180, 450}, {180, 150});
            frames(20);
            // The way back would reach 1325 - 300 - 600 = 425, so it stops at the lower limit of
            // 440. That lies 10 below where the list opens, which is why the list is dragged back
            // and not just left alone.
            ASSERT_FLOAT_EQ(listY(), 440);
        }
        tap(c.at);
        // Long enough for a purchase delay to run out, so a wrongly pressed BUY would show in the
        // gold.
        frames(30);
        EXPECT_EQ(store().getIntegerForKey("MyGold"), 10000000) << "nothing bought";
        for (int id : {2, 6, 7, 8, 9, 10})
            EXPECT_FALSE(store().getBoolForKey("gun_unlock_" + std::to_string(id))) << id;
        // Only the tapped slot may become 0: for slot 1 the keys go from {3, 4, 5} to {3, 0, 5}.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(carried(s), c.shows == Shows::PutBack && s == c.slot ? 0 : 3 + s) << "slot " << s;
        switch (c.shows) {
            case Shows::ItemShop:
                EXPECT_NE(running<ShopScene1>(), nullptr);
                break;
            case Shows::LevelSelect:
                EXPECT_NE(running<SelectLevelScene>(), nullptr);
                break;
            case Shows::Loading:
                EXPECT_NE(running<Loading>(), nullptr);
                break;
            case Shows::GunShop:
            case Shows::PutBack:
                // The very same layer must still be running; a shop opened afresh would be a
                // different one.
                EXPECT_EQ(running<ShopScene2>(), shop);
                break;
        }
    }
}

// Taps near the edges of the bars are included as well as their middles, since there a list button
// behind could win the touch.
INSTANTIATE_TEST_SUITE_P(Taps, GunShopHiddenButtonTest,
                         ::testing::Values(HiddenCase{"BACK at its centre", {106, 45}, Shows::LevelSelect, 0},
                                           HiddenCase{"BACK at its top", {106, 80}, Shows::LevelSelect, 0},
                                           HiddenCase{"ITEMS tab", {393, 578}, Shows::ItemShop, 0},
                                           HiddenCase{"ITEMS tab at its bottom", {393, 552}, Shows::ItemShop, 0},
                                           HiddenCase{"ITEMS tab at its left", {310, 578}, Shows::ItemShop, 0},
                                           HiddenCase{"GUNS tab at its left", {100, 578}, Shows::GunShop, 0},
                                           HiddenCase{"GUNS tab", {172, 578}, Shows::GunShop, 0},
                                           HiddenCase{"GO", {854, 45}, Shows::Loading, 0},
                                           HiddenCase{"carried slot 0", {336, 49}, Shows::PutBack, 0},
                                           HiddenCase{"carried slot 0 at its top", {336, 95}, Shows::PutBack, 0},
                                           HiddenCase{"carried slot 1", {479, 49}, Shows::PutBack, 1},
                                           HiddenCase{"carried slot 1 at its top", {479, 95}, Shows::PutBack, 1},
                                           HiddenCase{"carried slot 2", {622, 49}, Shows::PutBack, 2},
                                           HiddenCase{"carried slot 2 at its top", {622, 95}, Shows::PutBack, 2}));

struct DragCase {
    const char* name;
    Vec2 from;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class GunShopDragTest : public GunShopTest, public ::testing::WithParamInterface<DragCase> {};

// A drag scrolls the list wherever it starts on it; it presses nothing on the way.
TEST_P(GunShopDragTest, ADragFromAnywhereOnTheListScrollsIt) {
    // Enough gold for the laser, so the start on its BUY button would really buy if the drag
    // counted as a press.
    store().setIntegerForKey("MyGold", 10000000);
    open();
    drag(GetParam().from, GetParam().from + Vec2(0, 100), 5);
    frames(20);
    // The finger's 100 points alone lead from 450 to 550; the bound leaves the length of the
    // carried-on movement open.
    EXPECT_GT(listY(), 540) << "moved by the drag, then carried on";
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 10000000);
    EXPECT_FALSE(store().getBoolForKey("gun_unlock_2"));
    // The shop opens showing gun 1, so any other picture would mean a gun was pressed on the way.
    EXPECT_TRUE(shows(shop->getChildByTag(ShopScene2::kBigGunTag), "gun1.png")) << "no gun picture pressed";
}

INSTANTIATE_TEST_SUITE_P(Starts, GunShopDragTest,
                         ::testing::Values(DragCase{"a gap between the items", {180, 255}},
                                           DragCase{"a gun picture", {84, 320}}, DragCase{"a BUY button", kLaserBuy},
                                           DragCase{"the scroll track", {393, 250}}));

// The list follows the finger it took: a second finger elsewhere on the screen neither moves it
// nor, lifting, ends its drag.
TEST_F(GunShopTest, ASecondFingerOffTheListLeavesItsDragAlone) {
    open();
    // Unlike send(), this takes a finger id and runs no frame, so events of two fingers can be
    // queued together and handled in one go.
    auto finger = [](engine::InputEvent::Type type, int id, Vec2 at) {
        engine::Director::getInstance().queueEvent({type, {{id, Vec2(at.x, 640 - at.y)}}});
    };
    using Type = engine::InputEvent::Type;
    finger(Type::TouchesBegan, 0, {180, 150});
    finger(Type::TouchesMoved, 0, {180, 200});
    frames(1);
    ASSERT_FLOAT_EQ(listY(), 500);
    finger(Type::TouchesBegan, 1, {600, 300});  // on the chosen gun's picture
    finger(Type::TouchesMoved, 1, {600, 400});
    finger(Type::TouchesMoved, 0, {180, 220});
    finger(Type::TouchesEnded, 1, {600, 400});
    // The first finger is still down and resting. If the second finger's lift had ended the drag,
    // the list would be flung during these frames and leave 520.
    frames(20);
    EXPECT_FLOAT_EQ(listY(), 520) << "moved by the list's own finger only, and not flung";
    EXPECT_TRUE(shop->bDragging);
    finger(Type::TouchesEnded, 0, {180, 220});
    frames(20);
    EXPECT_FALSE(shop->bDragging);
    // The last step went from y 200 to y 220, so the list runs on from 520 by 20 x 20 = 400
    // points.
    EXPECT_FLOAT_EQ(listY(), 920) << "flung by twenty times its last step of 20";
}

TEST_F(GunShopTest, AFingerThatHardlyMovesPressesTheButtonUnderIt) {
    store().setIntegerForKey("MyGold", 478125);
    open();
    // The finger ends 4 across and 5 up from its start, about 6.4 points away, so it still counts
    // as a tap.
    drag({84, 320}, {88, 325}, 3);  // the laser's picture, a wobble of less than 8 points
    EXPECT_TRUE(shows(shop->getChildByTag(ShopScene2::kBigGunTag), "gun2.png"));
    // The same small wobble on the BUY button, with exactly the laser's price in hand: the gold
    // must go to 0.
    drag(kLaserBuy, kLaserBuy + Vec2(-5, 4), 3);
    frames(10);
    EXPECT_TRUE(store().getBoolForKey("gun_unlock_2"));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 0);
    EXPECT_FLOAT_EQ(listY(), 450) << "no scrolling";
}

TEST_F(GunShopTest, PurchaseSparklesGoWhenTheyBurnOut) {
    store().setIntegerForKey("MyGold", 8000);
    open();
    press(3);
    frames(7);
    ASSERT_TRUE(hasParticles());
    // The sparkles must be removed from the shop, not just fade, or each purchase would leave
    // another node behind.
    frames(600);
    EXPECT_FALSE(hasParticles());
}

}  // namespace
