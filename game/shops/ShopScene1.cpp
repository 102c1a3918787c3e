/*
 * Builds six item buttons from the stored levels, values, prices and unlock flags, and turns a
 * press into an upgrade paid in gold, a short-of-gold message or a locked-item panel. An upgrade
 * writes the store and the button's labels from the same texts, so the next opening shows what the
 * player last saw. Every button sits in its own menu, and the message, the lock panel and the
 * lesson steps all work by switching those menus on and off. ShowTeach therefore needs the buttons
 * and the top bar in place before it runs.
 */
#include "shops/ShopScene1.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ModalLayer.h"
#include "hud/TutorialShade.h"
#include "shops/ShopLayout.h"
#include "ui/Builders.h"

using namespace engine;
namespace layout = shop_layout;

namespace {

// Must name the same items as cases 5 and 6 of itemValueText. Otherwise a button would change its
// number format between opening the shop and the first upgrade.
bool isWholeItem(int item) { return item == 5 || item == 6; }

// How a stored value reads on the button: one decimal, or a whole number with a slash.
std::string shownValue(int item, float value) {
    char buf[32];
    if (isWholeItem(item))
        std::snprintf(buf, sizeof buf, "%d/", static_cast<int>(value));
    else
        std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

// The atlas starts at '.', and ASCII follows it with '/' and then the digits, so "20.5" and "3/"
// both draw from this one strip of 14 x 20 cells.
LabelAtlas* smallDigits(const std::string& text, const char* atlas) {
    return LabelAtlas::create(text, atlas, 14, 20, '.');
}

// A missing parent, or a child that is no LabelAtlas, is passed over without a word, so a wrong
// tag shows up only as a label that never changes.
void setLabel(Node* parent, int tag, const std::string& text) {
    if (auto* label = parent ? dynamic_cast<LabelAtlas*>(parent->getChildByTag(tag)) : nullptr) label->setString(text);
}

// Both the sprite and the frame must be found, or the old picture stays.
void setFrame(Node* sprite, const std::string& frame) {
    auto* s = dynamic_cast<Sprite*>(sprite);
    SpriteFrame* f = SpriteFrameCache::getInstance().spriteFrameByName(frame);
    if (s && f) s->setDisplayFrame(f);
}
}  // namespace

Scene* ShopScene1::scene() { return Scene::wrapping<ShopScene1>(); }

// Items 1, 2 and 4 gain 5% of their base per level: item 1 at level 1 gives 0.05 * 20 + 20 =
// "21.0", item 4 gives "105.0". Item 3 adds 0.2 per level to 2, so level 1 reads "2.2". Item 6
// counts up from 8, so level 3 reads "11/". An unknown item gives an empty text.
std::string ShopScene1::itemValueText(int item, int level) {
    // Indexed by item number, so slot 0 is only padding. The zeros at 3, 5 and 6 are not read, as
    // those items have their own formulas below.
    static constexpr double kBase[7] = {0, 20, 30, 0, 100, 0, 0};
    char buf[32];
    double n = level;
    switch (item) {
        case 1:
        case 2:
        case 4:
            std::snprintf(buf, sizeof buf, "%.1f", n * 0.05 * kBase[item] + kBase[item]);
            break;
        case 3:
            std::snprintf(buf, sizeof buf, "%.1f", n * 0.1 + n * 0.1 + 2);
            break;
        case 5:
            std::snprintf(buf, sizeof buf, "%d/", level);
            break;
        case 6:
            std::snprintf(buf, sizeof buf, "%d/", 8 + level);
            break;
        default:
            return "";
    }
    return buf;
}

// The tests use >=, so each level past the threshold reports the same item again: item 1 returns 2
// at level 7, at 8 and so on. The caller can repeat the unlock harmlessly, since it sets the same
// pictures and the same flag.
int ShopScene1::unlockedBy(int item, int level) {
    switch (item) {
        case 1:
            return level >= 7 ? 2 : 0;
        case 2:
            return level >= 20 ? 3 : 0;
        case 4:
            return level >= 10 ? 5 : 0;
        case 5:
            return level >= 25 ? 6 : 0;
        default:
            return 0;
    }
}

ShopScene1::ShopScene1() {
    Layer::init();
    // This copy is what prices are checked against, and each purchase writes it back to the store.
    iGold = store().getIntegerForKey(kKeyMyGold);
    topBar_.addWall();
    topBar_.addButtons([this](Ref* s) { callBackWithTop(s); });
    topBar_.addGold(iGold);

    for (int k = 1; k <= 6; ++k) {
        bool open = store().getBoolForKey(formatKey(kKeyItemUnlock, k));
        std::string grey = formatKey("item%d_0.png", k);
        std::string normal = open ? formatKey("item%d.png", k) : grey;
        std::string selected = open ? formatKey("item%d_1.png", k) : grey;
        // A locked item stays enabled: pressing it explains the lock.
        auto* b = MenuItemSprite::create(
            Sprite::createWithSpriteFrameName(normal), Sprite::createWithSpriteFrameName(selected),
            Sprite::createWithSpriteFrameName(grey), [this](Ref* s) { callBackWithItem(s); });
        b->setAnchorPoint({0.5f, 0.5f});
        b->setPosition(layout::kItem[k - 1]);

        // The stored triple of an item is 1 for the value now, 2 for the value after the next
        // upgrade and 3 for the next price. callBackWithItem rewrites all three together.
        LabelAtlas* value =
            smallDigits(shownValue(k, store().getFloatForKey(formatKey(kKeyItemValue, k, 1))), "shop2zi2.png");
        value->setAnchorPoint({0, 0.5f});
        value->setPosition(layout::kItemValue);
        b->addChild(value, 0, kValueTag);
        LabelAtlas* next =
            smallDigits(shownValue(k, store().getFloatForKey(formatKey(kKeyItemValue, k, 2))), "shop2zi2.png");
        next->setAnchorPoint({0, 0.5f});
        next->setPosition(layout::kItemNext);
        b->addChild(next, 0, kNextTag);
        LabelAtlas* price = LabelAtlas::create(intText(store().getIntegerForKey(formatKey(kKeyItemValue, k, 3))),
                                               "shopFont.png", 32, 41, '.');
        // The big 32 x 41 digits are drawn at half size, 16 x 20.5, to fit the button.
        price->setScale(0.5f);
        price->setAnchorPoint({0, 0.5f});
        price->setPosition(layout::kItemPrice);
        b->addChild(price, 0, kPriceTag);
        Sprite* lv = Sprite::createWithSpriteFrameName("lv.png");
        lv->setPosition(layout::kItemLevelBadge);
        b->addChild(lv);
        LabelAtlas* level = smallDigits(intText(store().getIntegerForKey(formatKey(kKeyItemLevel, k))), "shop2zi.png");
        level->setAnchorPoint({0, 0.5f});
        level->setPosition(layout::kItemLevel);
        b->addChild(level, 0, kLevelTag);

        // callBackWithItem knows the item only by this tag, and unlockItem finds the button by it
        // inside the menu.
        b->setTag(k);
        // One menu per item lets a lesson step leave item 1 live while the other five are off.
        Menu* menu = Menu::create({b});
        menu->setAnchorPoint({0, 0});
        menu->setPosition(0, 0);
        addChild(menu, kItemsZ, kItemMenuTag + k);
    }

    setKeyboardEnabled(true);
    ShowTeach();
}

ShopScene1::~ShopScene1() = default;

// Turns the item menus `from`..`to` on or off.
static void enableItemMenus(Node* shop, int from, int to, bool on) {
    // Both ends are included, and a menu that is not there is skipped.
    for (int k = from; k <= to; ++k)
        if (auto* m = dynamic_cast<Menu*>(shop->getChildByTag(ShopScene1::kItemMenuTag + k))) m->setEnabled(on);
}

void ShopScene1::callBackWithItem(Ref* sender) {
    auto* b = dynamic_cast<MenuItemSprite*>(sender);
    if (!b) return;
    int k = b->getTag();
    if (k < 1 || k > 6) return;
    // Items 1 and 4 begin the two chains and no upgrade unlocks them, so their flags are not asked
    // for.
    if (k != 1 && k != 4 && !store().getBoolForKey(formatKey(kKeyItemUnlock, k))) {
        showMsgMagic(k);
        return;
    }
    // n is the level being bought, not the one held. From level 2, n is 3 and the price 6000: 5999
    // gold gets the message, 6000 is enough and leaves 0.
    int n = store().getIntegerForKey(formatKey(kKeyItemLevel, k)) + 1;
    if (iGold < upgradePrice(n)) {
        showMsg();
        return;
    }
    iGold -= upgradePrice(n);
    store().setIntegerForKey(kKeyMyGold, iGold);
    store().setIntegerForKey(formatKey(kKeyItemLevel, k), n);

    // The texts are made once and used for both the labels and the stored floats, which keeps the
    // two in step.
    std::string now = itemValueText(k, n), next = itemValueText(k, n + 1);
    setLabel(b, kValueTag, now);
    setLabel(b, kNextTag, next);
    setLabel(b, kPriceTag, intText(upgradePrice(n + 1)));
    setLabel(b, kLevelTag, intText(n));
    // The battle reads exactly what the shop shows, so the float is read back from the text.
    store().setFloatForKey(formatKey(kKeyItemValue, k, 1), static_cast<float>(std::atof(now.c_str())));
    // atof stops at the slash, so "3/" is stored as 3.
    store().setFloatForKey(formatKey(kKeyItemValue, k, 2), static_cast<float>(std::atof(next.c_str())));
    store().setIntegerForKey(formatKey(kKeyItemValue, k, 3), upgradePrice(n + 1));

    // By resource name: the particle loader resolves it against the resource root itself, which
    // also holds when that root is a relative folder.
    auto* sparks = ParticleSystem::create("goumaijiangli.plist");
    sparks->setAutoRemoveOnFinish(true);  // gone when burnt out, not kept until the shop closes
    sparks->setPosition(b->getPosition());
    addChild(sparks, kSparksZ);

    // unlockItem changes only the pictures. The flag set after it is what lets the next press
    // through, and what the constructor reads when the shop opens again.
    if (int next = unlockedBy(k, n)) {
        unlockItem(next);
        store().setBoolForKey(formatKey(kKeyItemUnlock, next), true);
    }
    // Step 4 must be stored before ShowTeach is called, because ShowTeach reads the step from the
    // store.
    if (k == 1 && store().getIntegerForKey(kKeyTeach) == 3) {
        store().setIntegerForKey(kKeyTeach, 4);
        ShowTeach();
    }
    store().setIntegerForKey(kKeyMyGold, iGold);
    // Flushed once, after gold, level, values, unlock and lesson step are all set, so that one
    // save holds the whole purchase.
    store().flush();
    topBar_.updateGold();
}

// The frames are swapped on the existing button, so its labels, tag and callback stay as they are.
// The disabled picture remains the grey one.
void ShopScene1::unlockItem(int item) {
    Node* menu = getChildByTag(kItemMenuTag + item);
    auto* b = menu ? dynamic_cast<MenuItemSprite*>(menu->getChildByTag(item)) : nullptr;
    if (!b) return;
    setFrame(b->getNormalImage(), formatKey("item%d.png", item));
    setFrame(b->getSelectedImage(), formatKey("item%d_1.png", item));
    setFrame(b->getDisabledImage(), formatKey("item%d_0.png", item));
}

// With the item menus off for the second the message lasts, an impatient second press cannot start
// another message and another timer. The timer runs on this layer and turns all six back on.
void ShopScene1::showMsg() {
    topBar_.showMessage("Buy2");
    enableItemMenus(this, 1, 6, false);
    runAction(
        Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { enableItemMenus(this, 1, 6, true); })}));
}

// Reached only for items 2, 3, 5 and 6, whose number picks the explaining text. The item menus are
// switched off here and come back only through callBackWithBuy, so whatever closes the panel must
// go that way.
void ShopScene1::showMsgMagic(int item) {
    // The veil takes every touch it covers: the top bar under it stays dead until OK.
    ModalLayer* veil = ModalLayer::create({0, 0, 0, 150});
    addChild(veil, kLockPanelZ, kLockPanelTag);
    Sprite* panel = Sprite::createWithSpriteFrameName("shopMsgBG.png");
    panel->setPosition(layout::kLockPanel);
    veil->addChild(panel);
    // The text sits below the panel's padlock (centred 58 points under its top edge), clear of it.
    Sprite* why = Sprite::createWithSpriteFrameName(formatKey("jinbubuzu%d.png", item));
    why->setPosition(layout::kLockText);
    panel->addChild(why);
    auto* ok = MenuItemSprite::create(Sprite::createWithSpriteFrameName("shopMsgButton1.png"),
                                      Sprite::createWithSpriteFrameName("shopMsgButton1_1.png"),
                                      [this](Ref* s) { callBackWithBuy(s); });
    ok->setAnchorPoint({0.5f, 0.5f});
    ok->setPosition(layout::kLockOk);
    ok->setTag(kLockOkTag);
    auto* buy = MenuItemSprite::create(Sprite::createWithSpriteFrameName("shopMsgButton2.png"),
                                       Sprite::createWithSpriteFrameName("shopMsgButton2_1.png"),
                                       [this](Ref* s) { callBackWithBuy(s); });
    buy->setAnchorPoint({0.5f, 0.5f});
    buy->setPosition(layout::kLockBuy);
    buy->setTag(kLockBuyTag);
    buy->setVisible(false);
    Menu* menu = Menu::create({ok, buy});
    menu->setPosition(0, 0);
    panel->addChild(menu);
    enableItemMenus(this, 1, 6, false);
}

// Serves both panel buttons and the Esc key, which passes nullptr, so the sender must stay unused.
void ShopScene1::callBackWithBuy(Ref*) {
    removeChildByTag(kLockPanelTag);
    enableItemMenus(this, 1, 6, true);
}

// An open lock panel takes the key first: one press closes it, and only the next one reaches the
// back button.
bool ShopScene1::keyEscapeClicked() {
    if (getChildByTag(kLockPanelTag)) {
        callBackWithBuy(nullptr);
        return true;
    }
    topBar_.pressBack();
    return true;  // a shop never lets an escape leave the page
}

void ShopScene1::callBackWithTop(Ref* sender) { topBar_.go(sender); }

// Safe to call at any step, as it does nothing outside 3 and 4. Step 3 with item 1 at level 0
// needs 2000 gold; with 1999 it returns before any control is switched off, so the player is not
// locked in.
void ShopScene1::ShowTeach() {
    int teach = store().getIntegerForKey(kKeyTeach);
    if (teach != 3 && teach != 4) return;
    // Short of item 1's price (revives can spend the first prize), the upgrade step waits: the
    // shop works as always, "Teach" keeps its value and the step comes back once the gold is there.
    if (teach == 3 && iGold < upgradePrice(store().getIntegerForKey(formatKey(kKeyItemLevel, 1)) + 1)) return;
    // Step 4 can follow step 3 on the same screen, so the first hand has to go before the second
    // is added.
    removeChildByTag(kHandTag);
    Sprite* hand = Sprite::create("shouzhi.png");
    // The table holds only steps 3 and 4, and the check at the top keeps the index at 0 or 1.
    hand->setPosition(layout::kItemShopHand[teach - 3]);
    addChild(hand, kHandZ, kHandTag);
    hand->runAction(RepeatForever::create(Blink::create(2.0f, 3)));

    // Only the control the step points at stays live.
    enableItemMenus(this, 1, 6, false);
    if (teach == 3) enableItemMenus(this, 1, 1, true);
    topBar_.leaveLive(teach == 4 ? kStartTag : 0);

    // The shade is given the picture and the place of the control that stays live, so both must
    // match the button that was really put there.
    if (teach == 3)
        onSetSprite("item1_0.png", layout::kItem[0]);
    else
        onSetSprite("ok.png", layout::kStart);
}

void ShopScene1::onSetSprite(const std::string& frame, const Vec2& point) { drawTutorialShade(this, frame, point); }
