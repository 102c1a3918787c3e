#include "shops/ShopScene2.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/Loading.h"
#include "bridge/EncodeUtil.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "hud/MessagePlate.h"
#include "hud/TutorialShade.h"
#include "menus/SelectLevelScene.h"
#include "shops/ShopScene1.h"
#include "ui/Builders.h"

using namespace engine;

namespace {
// The list slides between these heights: first item at the top, last item at the bottom.
constexpr float kListTop = 440;
constexpr float kListBottom = 1325;
// The part of the screen where the list shows, between the top plate and the bottom plate.
constexpr Rect kListWindow(0, 87, 359, 404);

// clang-format off
constexpr const char* kGunTable[10][4] = {
    {"0.1", "0", "0.5", "0"},        {"1.0", "0", "1.0", "478125"},   {"0.2", "0.1", "0.6", "8000"},
    {"0.8", "0.5", "0.2", "80000"},  {"0.4", "0.2", "0.4", "187500"}, {"0.5", "0.2", "0.6", "262500"},
    {"0.7", "0.4", "0.4", "337500"}, {"0.6", "0.4", "0.7", "337500"}, {"1.0", "0.9", "0.5", "487500"},
    {"1.0", "0.7", "0.4", "562500"},
};
// clang-format on

bool owned(int id) { return store().getBoolForKey(formatKey(kKeyGunUnlock, id)); }

LabelAtlas* shopDigits(const std::string& text) { return LabelAtlas::create(text, "shopFont.png", 32, 41, '.'); }

void setMenuEnabled(Node* menu, bool on) {
    if (auto* m = dynamic_cast<Menu*>(menu)) m->setEnabled(on);
}
}  // namespace

Scene* ShopScene2::scene() { return Scene::wrapping<ShopScene2>(); }

int ShopScene2::discountPercent(int zheNumber) {
    static constexpr int kPercent[4] = {70, 75, 80, 85};
    return zheNumber >= 0 && zheNumber < 4 ? kPercent[zheNumber] : 100;
}

int ShopScene2::gunPrice(int id) const {
    if (id < 1 || id > 10) return 0;
    int p = 100;
    for (int k = 0; k < 3; ++k)  // a later place wins
        if (zheID[k] == id) p = discountPercent(zheNumb[k]);
    return std::atoi(arrGunInfo[id - 1][3].c_str()) * p / 100;
}

ShopScene2::ShopScene2() {
    Layer::init();
    setTouchEnabled(true);
    NotificationCenter::getInstance().addObserver(
        this, [this](Ref* sender) { UpDataGold(sender); }, kNoteGoldChanged);
    iGold = store().getIntegerForKey(kKeyMyGold);
    for (int k = 0; k < 3; ++k) {
        zheID[k] = store().getIntegerForKey(formatKey(kKeyZheID, k + 1));
        zheNumb[k] = store().getIntegerForKey(formatKey(kKeyZheNumb, k + 1));
    }
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 4; ++j) arrGunInfo[i][j] = kGunTable[i][j];

    Sprite* bg = Sprite::create("shopbg1.jpg");
    bg->setPosition(480, 240);
    addChild(bg, 0);
    addChild(frameAt("shangbanzi.png", {480, 578}), 1);

    Sprite* track = frameAt("huadongtiao.png", {393, 300});
    addChild(track, 0, kTrackTag);
    track->addChild(frameAt("huadonganniu.png", {21, 351}), 1, kKnobTag);

    addChild(frameAt("shanghaijiage.png", {453, 167}));
    addRatingBars(1, true);
    addChild(frameAt("gun1.png", {717, 352}), 1, kBigGunTag);

    // The list's buttons take touches only where the list shows, after the bars over its edges;
    // a drag from anywhere on it, or on its track, scrolls it.
    ScrollView* list = ScrollView::create();
    list->setViewRect(kListWindow);
    const Size trackSize = track->getContentSize();
    list->addDragArea(Rect(track->getPositionX() - trackSize.width / 2, track->getPositionY() - trackSize.height / 2,
                           trackSize.width, trackSize.height));
    list->setDragHandler([this](ScrollView::DragPhase phase, Touch* t) { dragList(phase, t); });
    list->setPosition(180, 450);
    addChild(list, 0, kListTag);
    for (int i = 1; i <= 10; ++i) {
        Sprite* item = frameAt("leftBanZi.png", {0, -130.0f * (i - 1)});
        list->addChild(item, 0, i);
        for (int k = 0; k < 3; ++k) {
            if (zheID[k] != i || owned(i)) continue;
            Sprite* badge = frameAt("tehui.png", {80, 8});
            badge->setAnchorPoint({0, 0});
            item->addChild(badge, 100, kBadgeTag);
        }
        item->addChild(menuAtOrigin({frameButton("gunkuangzi.png", "gunkuangzi1.png", {80, 61}, i,
                                                 [this](Ref* s) { callBackWithGun(s); })}),
                       0, kGunMenuTag);
        item->addChild(frameAt(formatKey("logo_gun_%d.png", i), {80, 61}));
        showListPrice(i);

        int state = -1;
        if (i == 1) {
            state = 1;
        } else {
            for (int s = 0; s < 3; ++s)
                if (store().getIntegerForKey(formatKey(kKeySelectGun, s)) == i) state = 1;
            if (state != 1) state = owned(i) ? 0 : -1;
        }
        MenuItemSprite* stateItem =
            frameButton("bugButton.png", "bugButton1.png", {340, 110}, i, [this](Ref* s) { callBackWithMenu(s); });
        stateItem->setAnchorPoint({1, 1});
        setButtonFrames(stateItem, state);
        setButtonState(stateItem, state);
        item->addChild(menuAtOrigin({stateItem}), 1, kStateMenuTag);
    }

    addChild(frameAt("bottombanzi.png", {480, 50}));
    addChild(frameAt("bigjinbi.png", {680, 590}), 12);
    LabelAtlas* gold = shopDigits(intText(iGold));
    gold->setAnchorPoint({0, 0.5f});
    gold->setPosition(710, 590);
    addChild(gold, 12, kGoldTag);

    addChild(frameAt("xiabanzi.png", {480, 50}), 1, kCarriedTag);

    auto top = [this](Ref* s) { callBackWithTop(s); };
    addChild(menuAtOrigin({frameButton("shopButton2_1.png", "shopButton2.png", {172, 578}, kGunTabTag, top),
                           frameButton("shopButton1.png", "shopButton1_1.png", {393, 578}, kItemTabTag, top),
                           frameButton("back.png", "back1.png", {106, 45}, kBackTag, top),
                           frameButton("ok.png", "ok1.png", {854, 45}, kStartTag, top)}),
             2, kTopMenuTag);

    updateSelectGunList();
    setKeyboardEnabled(true);
    ShowTeach();
}

bool ShopScene2::keyEscapeClicked() {
    Node* top = getChildByTag(kTopMenuTag);
    pressIfLive(top ? dynamic_cast<MenuItem*>(top->getChildByTag(kBackTag)) : nullptr);
    return true;  // a shop never lets an escape leave the page
}

ShopScene2::~ShopScene2() {
    TextureCache::getInstance().removeAllTextures();  // the shop's pictures go with it
    NotificationCenter::getInstance().removeAllObservers(this);
}

void ShopScene2::addRatingBars(int id, bool withBackgrounds) {
    for (int i = 0; i < 3; ++i) {
        float y = 206.0f - 40.0f * i;
        removeChildByTag(kRatingTag + i);
        if (withBackgrounds) addChild(frameAt("xuecaoBG.png", {717, y}));
        // One batch per bar: the bar is a crop of the full-length picture.
        SpriteBatchNode* batch = SpriteBatchNode::create("xuecao.png");
        addChild(batch, 0, kRatingTag + i);
        float value = static_cast<float>(std::atof(arrGunInfo[id - 1][i].c_str()));
        Sprite* bar = Sprite::createWithTexture(batch->getTexture(), Rect(0, 0, value * 454, 34));
        bar->setAnchorPoint({0, 0.5f});
        bar->setPosition(490, y);
        batch->addChild(bar);
    }
}

MenuItemSprite* ShopScene2::stateButton(int id) const {
    Node* list = getChildByTag(kListTag);
    Node* item = list ? list->getChildByTag(id) : nullptr;
    Node* menu = item ? item->getChildByTag(kStateMenuTag) : nullptr;
    return menu ? dynamic_cast<MenuItemSprite*>(menu->getChildByTag(id)) : nullptr;
}

int ShopScene2::buttonState(const Node* button) {
    auto* text = button ? static_cast<const std::string*>(button->getUserData()) : nullptr;
    return text ? std::atoi(text->c_str()) : -1;
}

void ShopScene2::setButtonState(MenuItemSprite* button, int state) {
    int id = button->getTag();
    if (id < 0 || id > 10) return;
    szState[id] = intText(state);
    button->setUserData(&szState[id]);
}

void ShopScene2::setButtonFrames(MenuItemSprite* button, int state) {
    const char* normal = state == 1 ? "selectButton.png" : state == 0 ? "noselectButton.png" : "bugButton.png";
    const char* selected = state == 1 ? "selectButton1.png" : state == 0 ? "noselectButton1.png" : "bugButton1.png";
    button->setNormalImage(Sprite::createWithSpriteFrameName(normal));
    button->setSelectedImage(Sprite::createWithSpriteFrameName(selected));
}

void ShopScene2::callBackWithGun(Ref* sender) {
    if (auto* node = dynamic_cast<Node*>(sender)) updateGunInfo(node->getTag());
}

void ShopScene2::callBackWithMenu(Ref* sender) {
    auto* item = dynamic_cast<MenuItemSprite*>(sender);
    if (!item) return;
    int id = item->getTag();
    if (id == 1) return;  // the basic gun is always carried
    log("tag==%d", id);
    updateGunInfo(id);
    int state = buttonState(item);
    log("status==%d", state);
    if (state == 0) {
        bool full = true;
        for (int s = 0; s < 3; ++s) full = full && store().getIntegerForKey(formatKey(kKeySelectGun, s)) > 0;
        if (full) removeGunFromSelectList(0);  // a fourth gun takes the place of the first
        setButtonFrames(item, 1);
        addGunToList(id);
        state = 1;
    } else if (state == 1) {
        setButtonFrames(item, 0);
        removeGunFromList(id);
        state = 0;
    } else {
        iBuyGun = id;
        if (iGold < gunPrice(id))
            showMsgNoGold();
        else
            showMsg();
    }
    setButtonState(item, state);
    store().flush();
}

void ShopScene2::updateGunInfo(int id) {
    if (id < 1 || id > 10) return;
    removeChildByTag(kBigGunTag);
    addChild(frameAt(formatKey("gun%d.png", id), {680, 352}), 1, kBigGunTag);
    addRatingBars(id, false);  // the empty bars behind stay

    removeChildByTag(kSpecialTag);
    removeChildByTag(kOldSpecialTag);
    if (id == 2) {
        Sprite* special = frameAt("zi_223.png", {430, 355});
        special->setAnchorPoint({0, 0});
        addChild(special, 100, kSpecialTag);
    }

    removeChildByTag(kDiscountTag);
    removeChildByTag(kPricePanelTag);
    for (int k = 0; k < 3; ++k) {
        if (zheID[k] != id || owned(id)) continue;
        int p = discountPercent(zheNumb[k]);
        Sprite* zhe = frameAt(formatKey("zhePrice_%d.png", zheNumb[k]), {430, 355});
        zhe->setAnchorPoint({0, 0});
        addChild(zhe, 100, kDiscountTag);
        Sprite* panel = frameAt("zi_price.png", {695, 220});
        panel->setAnchorPoint({0, 0});
        addChild(panel, 100, kPricePanelTag);
        addPanelPrice(panel, intText(std::atoi(arrGunInfo[id - 1][3].c_str()) * p / 100), 0, false);
        addPanelPrice(panel, arrGunInfo[id - 1][3], 50, true);
    }
}

void ShopScene2::addPanelPrice(Node* panel, const std::string& text, float y, bool full) {
    constexpr float kLeft = 113, kScale = 0.8f, kPad = 4, kScreenMargin = 10;
    LabelAtlas* label = shopDigits(text);
    // At 0.8 six digits would end past the right edge of the screen: shrink what does not fit.
    const float room =
        Director::getInstance().getWinSize().width - kScreenMargin - kPad - (panel->getPositionX() + kLeft);
    const Size size = label->getContentSize();
    const float scale = size.width > 0 ? std::min(kScale, room / size.width) : kScale;
    label->setScale(scale);
    label->setAnchorPoint({0, 0});
    label->setPosition(kLeft, y);
    if (full) label->setColor({50, 50, 50});
    // A light plate under the digits: the grey full price cannot be read on the dark wall.
    LayerColor* plate =
        LayerColor::create({255, 246, 222, 235}, size.width * scale + 2 * kPad, size.height * scale + 2 * kPad);
    plate->setPosition(kLeft - kPad, y - kPad);
    panel->addChild(plate, 0);
    panel->addChild(label, 1);
}

void ShopScene2::showListPrice(int id) {
    Node* list = getChildByTag(kListTag);
    Node* item = list ? list->getChildByTag(id) : nullptr;
    if (!item) return;
    item->removeChildByTag(kListPriceTag);
    Node* field = Node::create();
    item->addChild(field, 0, kListPriceTag);
    if (id == 1 || owned(id)) {
        Label* mine = Label::create(EncodeUtil::strToUTF8("Owned"), "MarkerFelt-Thin", kOwnedFontSize);
        mine->setColor({255, 236, 160});
        mine->setAnchorPoint({0.5f, 0.5f});
        mine->setPosition(kPriceFieldCentre);
        field->addChild(mine);
        return;
    }
    const std::string& full = arrGunInfo[id - 1][3];
    const std::string today = intText(gunPrice(id));
    LabelAtlas* price = shopDigits(today);
    price->setAnchorPoint({1, 0.5f});
    field->addChild(price);
    if (today == full) {
        Sprite* coin = frameAt("jb.png", {300, 35});
        coin->setAnchorPoint({0, 0.5f});
        field->addChild(coin);
        price->setScale(0.8f);
        price->setPosition(kPriceRight, 35);
        return;
    }
    // On sale: today's price, and to its left the full one, smaller, grey and struck out, over
    // the whole field (the coin's place too). Both shrink together until they fit beside the
    // gun's box.
    LabelAtlas* was = shopDigits(full);
    const float wide = price->getContentSize().width + kWasScale * was->getContentSize().width;
    const float scale = std::min(0.8f, (kSalePriceRight - kPriceLeft - kPriceGap) / wide);
    price->setScale(scale);
    price->setPosition(kSalePriceRight, 35);
    was->setScale(scale * kWasScale);
    was->setColor({190, 190, 190});
    was->setAnchorPoint({1, 0.5f});
    const float wasRight = kSalePriceRight - price->getContentSize().width * scale - kPriceGap;
    was->setPosition(wasRight, 35);
    field->addChild(was);
    const float wasWidth = was->getContentSize().width * scale * kWasScale;
    LayerColor* strike = LayerColor::create({200, 40, 30, 255}, wasWidth + 4, 3);
    strike->setPosition(wasRight - wasWidth - 2, 34);
    field->addChild(strike, 1);
}

void ShopScene2::updateSelectGunList() {
    Node* panel = getChildByTag(kCarriedTag);
    if (!panel) return;
    panel->removeAllChildren();
    for (int k = 0; k < 3; ++k) {
        Vec2 at(82.0f + 143.0f * k, 49);
        panel->addChild(frameAt("gunkuangzi.png", at), 0, 0);
        panel->addChild(menuAtOrigin(
            {frameButton("gunkuangzi.png", "gunkuangzi1.png", at, k, [this](Ref* s) { callBackFromSelectList(s); })}));
        int id = store().getIntegerForKey(formatKey(kKeySelectGun, k));
        panel->addChild(frameAt(formatKey("logo_gun_%d.png", id), at), 0, k);
    }
}

void ShopScene2::addGunToList(int id) {
    for (int s = 0; s < 3; ++s) {
        std::string key = formatKey(kKeySelectGun, s);
        if (store().getIntegerForKey(key) != 0) continue;
        store().setIntegerForKey(key, id);
        break;
    }
    updateSelectGunList();
    if (id == 3 && store().getIntegerForKey(kKeyTeach) == 1) {
        store().setIntegerForKey(kKeyTeach, 2);
        ShowTeach();
    }
}

void ShopScene2::removeGunFromList(int id) {
    for (int s = 0; s < 3; ++s) {
        std::string key = formatKey(kKeySelectGun, s);
        if (store().getIntegerForKey(key) != id) continue;
        store().setIntegerForKey(key, 0);
        break;
    }
    updateSelectGunList();
}

void ShopScene2::removeGunFromSelectList(int slot) {
    std::string key = formatKey(kKeySelectGun, slot);
    int carried = store().getIntegerForKey(key);
    store().setIntegerForKey(key, 0);
    updateSelectGunList();
    if (carried == 0) return;
    if (MenuItemSprite* b = stateButton(carried)) {
        setButtonFrames(b, 0);
        setButtonState(b, 0);
    }
    store().flush();
}

void ShopScene2::callBackFromSelectList(Ref* sender) {
    if (auto* node = dynamic_cast<Node*>(sender)) removeGunFromSelectList(node->getTag());
}

void ShopScene2::showMsg() {
    // Each tap schedules its own purchase of the gun it was for; "Purchase complete!" waits for
    // the purchase itself (callBackWithBuy_Effect).
    const int id = iBuyGun;
    runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this, id] {
                                    iBuyGun = id;
                                    callBackWithBuy_Effect();
                                })}));
}

void ShopScene2::callBackWithBuy_Effect() {
    if (iBuyGun < 1 || iBuyGun > 10) return;
    // A second tap on BUY before the first purchase completed: the gun is paid once.
    if (owned(iBuyGun)) return;
    int price = gunPrice(iBuyGun);
    if (iGold < price) return;  // the gold went meanwhile
    iGold -= price;
    store().setIntegerForKey(kKeyMyGold, iGold);
    // Gold and gun go to disk together, so a crash cannot keep the payment and lose the gun.
    store().setBoolForKey(formatKey(kKeyGunUnlock, iBuyGun), true);
    const bool saved = store().flush();
    UpDataGold(nullptr);
    if (saved) {
        Size win = Director::getInstance().getWinSize();
        showMessagePlate(this, EncodeUtil::strToUTF8("Buy1"), {255, 255, 0}, {win.width / 2, win.height - 150},
                         kMessageZ, 1.0f);
    }
    removeChildByTag(kDiscountTag);
    removeChildByTag(kPricePanelTag);
    Node* list = getChildByTag(kListTag);
    Node* item = list ? list->getChildByTag(iBuyGun) : nullptr;
    if (!item) return;
    while (item->getChildByTag(kBadgeTag)) item->removeChildByTag(kBadgeTag);
    showListPrice(iBuyGun);
    if (MenuItemSprite* b = stateButton(iBuyGun)) {
        setButtonFrames(b, 0);
        setButtonState(b, 0);
    }
    // By resource name: the particle loader resolves it against the resource root itself, which
    // also holds when that root is a relative folder.
    auto* sparks = ParticleSystem::create("goumaijiangli.plist");
    sparks->setAutoRemoveOnFinish(true);  // gone when burnt out, not kept until the shop closes
    sparks->setPosition(list->getPosition() + item->getPosition() + Vec2(40, 0));
    addChild(sparks, kSparksZ);
}

void ShopScene2::showMsgNoGold() {
    Size win = Director::getInstance().getWinSize();
    showMessagePlate(this, EncodeUtil::strToUTF8("Buy2"), {255, 255, 0}, {win.width / 2, win.height - 150}, kMessageZ,
                     1.0f);
}

void ShopScene2::callBackWithTop(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
        case kItemTabTag:
            if (store().getIntegerForKey(kKeyTeach) == 2) {
                store().setIntegerForKey(kKeyTeach, 3);
                store().flush();  // tutorial progress survives a kill like every other key
            }
            Director::getInstance().replaceScene(ShopScene1::scene());
            break;
        case kBackTag:
            Director::getInstance().replaceScene(SelectLevelScene::scene());
            break;
        case kStartTag:
            AudioEngine::getInstance().stopBackgroundMusic();
            Director::getInstance().replaceScene(Loading::scene());
            break;
        default:  // kGunTabTag: this tab
            break;
    }
}

void ShopScene2::UpDataGold(Ref*) {
    iGold = store().getIntegerForKey(kKeyMyGold);
    if (auto* label = dynamic_cast<LabelAtlas*>(getChildByTag(kGoldTag))) label->setString(intText(iGold));
}

Vec2 ShopScene2::knobPosition(float y) { return {21, 325 - (y - kListTop) * 325 / 885 + 26}; }

void ShopScene2::onTouchesBegan(const std::vector<Touch*>& touches) {
    for (Touch* t : touches) {
        Vec2 p = t->getLocation();
        if (p.x >= 0 && p.x <= 359 && p.y >= 87 && p.y <= 491) beginDrag(p);
    }
}

void ShopScene2::beginDrag(const Vec2& p) {
    log("选择上了");
    bDragging = true;
    ptLastTouch = p;
}

void ShopScene2::dragList(ScrollView::DragPhase phase, Touch* t) {
    if (!isTouchEnabled()) return;  // the tutorial holds the list still
    switch (phase) {
        case ScrollView::DragPhase::Began:
            beginDrag(t->getStartLocation());
            break;
        case ScrollView::DragPhase::Moved:
            onTouchesMoved({t});
            break;
        case ScrollView::DragPhase::Ended:
            onTouchesEnded({t});
            break;
    }
}

void ShopScene2::onTouchesMoved(const std::vector<Touch*>& touches) {
    Node* list = getChildByTag(kListTag);
    Node* track = getChildByTag(kTrackTag);
    Node* knob = track ? track->getChildByTag(kKnobTag) : nullptr;
    if (!list || !knob) return;
    for (Touch* t : touches) {
        Vec2 p = t->getLocation();
        fDragSpeed = t->getPreviousLocation().y - p.y;
        if (bDragging) {
            float y = list->getPositionY() + (p.y - ptLastTouch.y);
            if (y > kListBottom || y < kListTop) return;  // past an end: the list stays where it was
            list->setPositionY(y);
            knob->setPosition(knobPosition(y));
        }
        ptLastTouch = p;
    }
}

void ShopScene2::onTouchesEnded(const std::vector<Touch*>& touches) {
    Node* list = getChildByTag(kListTag);
    Node* track = getChildByTag(kTrackTag);
    Node* knob = track ? track->getChildByTag(kKnobTag) : nullptr;
    for (size_t i = 0; i < touches.size() && list && knob; ++i) {
        if (!bDragging) continue;
        // A flick carries the list on by twenty times the last move.
        float y = std::clamp(list->getPositionY() - fDragSpeed * 20, kListTop, kListBottom);
        list->runAction(EaseSineOut::create(MoveTo::create(0.2f, {list->getPositionX(), y})));
        knob->runAction(EaseSineOut::create(MoveTo::create(0.2f, knobPosition(y))));
    }
    bDragging = false;
}

void ShopScene2::ShowTeach() {
    int teach = store().getIntegerForKey(kKeyTeach);
    if (teach < 0 || teach > 2) return;
    // Short of the rifle's price (revives can spend the first prize), the buying step waits: the
    // shop works as always, "Teach" keeps its value and the step comes back once the gold is there.
    if (teach == 1 && !owned(3) && iGold < gunPrice(3)) return;
    setTouchEnabled(false);
    if (auto* list = dynamic_cast<ScrollView*>(getChildByTag(kListTag))) list->setDragEnabled(false);
    static const Vec2 kHand[3] = {{854, 117}, {280, 260}, {393, 600}};
    removeChildByTag(kHandTag);
    Sprite* hand = Sprite::create("shouzhi.png");
    hand->setPosition(kHand[teach]);
    addChild(hand, kHandZ, kHandTag);
    hand->runAction(RepeatForever::create(Blink::create(2.0f, 3)));

    // Only the one control the step points at stays live.
    Node* list = getChildByTag(kListTag);
    for (int i = 1; i <= 10 && list; ++i) {
        Node* item = list->getChildByTag(i);
        if (!item) continue;
        setMenuEnabled(item->getChildByTag(kGunMenuTag), false);
        setMenuEnabled(item->getChildByTag(kStateMenuTag), teach == 1 && i == 3);
    }
    Node* top = getChildByTag(kTopMenuTag);
    for (int tag = kGunTabTag; tag <= kStartTag && top; ++tag) {
        auto* item = dynamic_cast<MenuItem*>(top->getChildByTag(tag));
        if (item) item->setEnabled((teach == 0 && tag == kStartTag) || (teach == 2 && tag == kItemTabTag));
    }

    if (teach == 0) {
        Sprite* ok = Sprite::create("ok123.png");
        ok->setPosition(854, 45);
        addChild(ok, 1);
        onSetSprite("ok.png", {854, 45});
    } else if (teach == 1) {
        onSetSprite("leftBanZi.png", {180, 190});
    } else {
        onSetSprite("shopButton1.png", {393, 578});
    }
}

void ShopScene2::onSetSprite(const std::string& frame, const Vec2& point) { drawTutorialShade(this, frame, point); }
