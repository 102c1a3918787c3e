/*
 * Puts the shared furniture onto a shop's layer and looks it up again by tag, keeping no pointers
 * to the nodes it adds. The gold flows one way: a change notice runs updateGold, which reads the
 * store, writes the shop's own purse through a borrowed pointer and redraws the label. Until
 * addGold has run, updateGold does nothing, and until addButtons has run, pressBack and leaveLive
 * find no buttons. The four buttons share one handler, and go tells them apart by tag.
 */
#include "shops/ShopTopBar.h"

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/Loading.h"
#include "bridge/EncodeUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menus/SelectLevelScene.h"
#include "shops/ShopLayout.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"
#include "ui/Builders.h"
#include "ui/MessagePlate.h"

using namespace engine;
namespace layout = shop_layout;

// The observer is registered under the shop's address, but its lambda holds this bar, so it must
// go before the bar does or a later gold notice would call into a dead object.
ShopTopBar::~ShopTopBar() { NotificationCenter::getInstance().removeObserver(&shop_, kNoteGoldChanged); }

void ShopTopBar::addWall() {
    Sprite* wall = Sprite::create("shopbg1.jpg");
    wall->setPosition(layout::kWall);
    shop_.addChild(wall, 0);
    shop_.addChild(frameAt("shangbanzi.png", layout::kTopPlate), 1);
}

// The bar keeps the address of `purse`, so the int must outlive the bar. The label starts from the
// value passed in; the store is first read at a gold notice.
void ShopTopBar::addGold(int& purse) {
    purse_ = &purse;
    NotificationCenter::getInstance().addObserver(
        &shop_, [this](Ref*) { updateGold(); }, kNoteGoldChanged);
    shop_.addChild(frameAt("bottombanzi.png", layout::kBottomPlate), 0);
    shop_.addChild(frameAt("bigjinbi.png", layout::kCoin), 12);
    LabelAtlas* gold = LabelAtlas::create(intText(purse), "shopFont.png", 32, 41, '.');
    gold->setAnchorPoint({0, 0.5f});
    gold->setPosition(layout::kGold);
    shop_.addChild(gold, 12, kGoldTag);
}

void ShopTopBar::addButtons(MenuItem::Handler onPress) {
    // A tab is lit in its own shop; the item shop's GUNS tab keeps its picture when pressed.
    const bool guns = tab_ == Tab::Guns;
    shop_.addChild(menuAtOrigin({frameButton(guns ? "shopButton2_1.png" : "shopButton2.png", "shopButton2.png",
                                             layout::kGunTab, kGunTabTag, onPress),
                                 frameButton(guns ? "shopButton1.png" : "shopButton1_1.png",
                                             guns ? "shopButton1_1.png" : "shopButton1.png", layout::kItemTab,
                                             kItemTabTag, onPress),
                                 frameButton("back.png", "back1.png", layout::kBack, kBackTag, onPress),
                                 frameButton("ok.png", "ok1.png", layout::kStart, kStartTag, onPress)}),
                   2, kTopMenuTag);
}

void ShopTopBar::go(Ref* button) {
    auto* node = dynamic_cast<Node*>(button);
    if (!node) return;
    Director& director = Director::getInstance();
    switch (node->getTag()) {
        case kGunTabTag:
            // Pressing the tab of the shop one is already in must not replace the scene, which
            // would build the same shop anew.
            if (tab_ != Tab::Guns) director.replaceScene(ShopScene2::scene());
            break;
        case kItemTabTag:
            if (tab_ != Tab::Items) director.replaceScene(ShopScene1::scene());
            break;
        case kBackTag:
            director.replaceScene(SelectLevelScene::scene());
            break;
        case kStartTag:
            // Only the way into battle stops the music here; the other routes leave it as it is.
            AudioEngine::getInstance().stopBackgroundMusic();
            director.replaceScene(Loading::scene());
            break;
        default:
            break;
    }
}

void ShopTopBar::updateGold() {
    if (!purse_) return;
    *purse_ = store().getIntegerForKey(kKeyMyGold);
    // A missing label just skips the redraw; the purse has been refreshed by then.
    if (auto* label = dynamic_cast<LabelAtlas*>(shop_.getChildByTag(kGoldTag))) label->setString(intText(*purse_));
}

void ShopTopBar::showMessage(const char* key) {
    Size win = Director::getInstance().getWinSize();
    showMessagePlate(&shop_, EncodeUtil::strToUTF8(key), {255, 255, 0},
                     {win.width / 2, win.height - layout::kMessageBelowTop}, kMessageZ, 1.0f);
}

void ShopTopBar::pressBack() {
    // The button tags are small numbers, so BACK is sought inside the menu and not among the
    // shop's own children. A null result is fine, as pressIfLive refuses it.
    Node* top = shop_.getChildByTag(kTopMenuTag);
    pressIfLive(top ? dynamic_cast<MenuItem*>(top->getChildByTag(kBackTag)) : nullptr);
}

void ShopTopBar::leaveLive(int tag) {
    Node* top = shop_.getChildByTag(kTopMenuTag);
    // Relies on the four tags being consecutive. Each call sets all four buttons afresh: tag 3
    // enables BACK and disables 1, 2 and 4, whatever an earlier call left.
    for (int t = kGunTabTag; t <= kStartTag && top; ++t)
        if (auto* item = dynamic_cast<MenuItem*>(top->getChildByTag(t))) item->setEnabled(t == tag);
}
