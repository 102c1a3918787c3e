#include "battle/Game.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/StageNumber.h"
#include "battle/StagePaths.h"
#include "battle/Units.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/physics/ShapeCache.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "hud/InfoBar.h"
#include "physics/BattleWorld.h"
#include "ui/Builders.h"
#include "weapons/GunTable.h"

using namespace engine;

namespace {

// The fire ticks and the physics step run every 1/60 s in single precision.
constexpr float kTick = 1.0f / 60.0f;

}  // namespace

// ---- creation -------------------------------------------------------------------------------

Game::Game() {
    iKill = 0;
    iRMoney = 0;
    iIntroduce = 0;
    iRound = 0;
    iGameTime = 0;
    iRoundTime = 50;
    HP_Player = 100;
    maxHP_Player = 100;
    bGameEnd = false;
}

Scene* Game::scene() {
    Scene* s = Scene::create();
    Game* game = Game::create();
    InfoBar* hud = InfoBar::create();
    if (!game || !hud) return s;
    game->pInfoBar = hud;
    hud->drawHitFlashOn(game, kHitFlashZ);
    s->addChild(game, 0);
    s->addChild(hud, 0);
    return s;
}

Game* Game::create() { return createWithInit(new Game()); }

int Game::gunIdOfShopId(int shopId) {
    const GunDef* gun = gunByShopId(shopId);
    return gun ? gun->battleId : shopId;
}

void Game::loadCarriedGuns() {
    for (int i = 1; i <= 3; ++i) {
        const int shop = store().getIntegerForKey(formatKey(kKeySelectGun, i - 1));
        arrGunID[i] = shop != 0 ? gunIdOfShopId(shop) : 0;
    }
    iGunCount = 0;
    for (int id : arrGunID)
        if (id > 0) ++iGunCount;
}

bool Game::init() {
    if (!Layer::init()) return false;
    observeNotifications();
    readBattleSettings();
    startMusic();
    pWorld = std::make_unique<BattleWorld>(b2Vec2(0.0f, 0.0f));
    buildBottomBar();
    buildPost();
    ChangeGun();
    startTicks();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
    CreateStage();
    // The gun-switch step of the tutorial: only the arrows answer until it is done.
    if (store().getIntegerForKey(kKeyTeach) == 4) setTouchEnabled(false);
    return true;
}

void Game::observeNotifications() {
    auto& nc = notifications();
    nc.addObserver(
        this, [this](Ref* s) { Win(s); }, kNoteWin);
    nc.addObserver(
        this, [this](Ref* s) { Fail(s); }, kNoteFail);
    nc.addObserver(
        this, [this](Ref* s) { trybuySuccess(s); }, kNoteTryBuySuccess);
    nc.addObserver(
        this, [this](Ref* s) { trybuyFail(s); }, kNoteTryBuyFail);
    nc.addObserver(
        this, [this](Ref* s) { fuhuoSuccess(s); }, kNoteRevived);
}

void Game::readBattleSettings() {
    iStage = 0;
    if (int level = store().getIntegerForKey(kKeySelectLevel)) {
        iStage = level;
        log("iStage==%d", iStage);
    }
    iType = 0;
    if (int type = store().getIntegerForKey(kKeyGameType)) iType = type;

    loadCarriedGuns();
    iGunID = arrGunID[iGunSlot];
    for (int k = 1; k <= 6; ++k)
        arrMagic[k - 1] = static_cast<int>(store().getFloatForKey(formatKey(kKeyItemValue, k, 1)));
}

void Game::startMusic() {
    auto& audio = AudioEngine::getInstance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("music/mu_game.mp3", true);
}

void Game::buildBottomBar() {
    Sprite* bar = Sprite::createWithSpriteFrameName("bottom_bar.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    addChild(bar, kBarZ);

    auto onArrow = [this](Ref* sender) { menuCallback(sender); };
    addChild(menuAtOrigin({frameButton("bt_left.png", "bt_left.png", {373, 45}, kLeftArrowTag, onArrow),
                           frameButton("bt_right.png", "bt_right.png", {592, 45}, kRightArrowTag, onArrow)}),
             kBarZ, kArrowMenuTag);

    struct Slot {
        Sprite** icon;
        Sprite** cover;
        LabelAtlas** count;
        const char* frame;
        Vec2 at;
        int item;
        Vec2 labelAt;
    };
    // clang-format off
    const Slot slots[3] = {{&pBomb1Icon, &pBomb1Cover, &pBomb1Count, "logo_bomb1.png", {164, 57}, 2, {194, 27}},
                           {&pBomb2Icon, &pBomb2Cover, &pBomb2Count, "logo_bomb2.png", {60, 57}, 1, {90, 27}},
                           {&pBomb3Icon, &pBomb3Cover, &pBomb3Count, "logo_bomb3.png", {272, 57}, 3, {302, 27}}};
    // clang-format on
    for (int i = 0; i < 3; ++i) {
        const Slot& s = slots[i];
        *s.icon = Sprite::createWithSpriteFrameName(s.frame);
        (*s.icon)->setAnchorPoint({0.5f, 0.5f});
        (*s.icon)->setPosition(s.at);
        addChild(*s.icon, kBarZ);
        *s.cover = Sprite::createWithSpriteFrameName("logo_bomb0.png");
        (*s.cover)->setAnchorPoint({0.5f, 0.5f});
        (*s.cover)->setPosition(s.at);
        addChild(*s.cover, kBarZ);
        const int charges = store().getIntegerForKey(formatKey(kKeyItemCount, s.item));
        *s.count = LabelAtlas::create(intText(charges), "zi1.png", 22, 34, '.');
        (*s.count)->setAnchorPoint({0.5f, 0.5f});
        (*s.count)->setPosition(s.labelAt);
        addChild(*s.count, kBarZ);
        if (charges == 0) (*s.count)->setVisible(false);
        setUpSlot(i + 1);
    }
}

void Game::buildPost() {
    Sprite* wall = Sprite::createWithSpriteFrameName("wall.png");
    wall->setAnchorPoint({0, 0});
    wall->setPosition(365, 0);
    addChild(wall, kWallZ);

    Sprite* foot = Sprite::createWithSpriteFrameName("foot.png");
    foot->setAnchorPoint({0, 0});
    foot->setPosition(464, 6);
    addChild(foot, kPlayerZ);

    pBody = Sprite::createWithSpriteFrameName("body.png");
    pBody->setAnchorPoint({0.15f, 0.67f});
    pBody->setPosition(476, 22);
    pBody->setRotation(-90);
    addChild(pBody, kPlayerZ);

    pGun = Sprite::createWithSpriteFrameName("gun.png");
    pGun->setAnchorPoint({0, 0.5f});
    pGun->setPosition(15, 9);
    pBody->addChild(pGun, -1);
    pGunIcon = Sprite::createWithSpriteFrameName("logo_gun.png");

    pHead = Sprite::createWithSpriteFrameName("headR_001.png");
    pHead->setAnchorPoint({0.5f, 0.5f});
    pHead->setPosition(15, 30);
    pBody->addChild(pHead, 1);
    if (Animation* head = AnimationCache::getInstance().animationByName("play_headR"))
        pHead->runAction(RepeatForever::create(Animate::create(head)));

    pGunIcon->setAnchorPoint({0.5f, 0.5f});
    pGunIcon->setPosition(680, 55);
    addChild(pGunIcon, kBarZ);
}

void Game::startTicks() {
    schedule([this](float dt) { step(dt); }, "step", kTick);
    schedule([this](float dt) { tickFire(dt); }, "tickFire", kTick);
    schedule([this](float dt) { tickNpc1(dt); }, "tickNpc1", 2.0f);
    schedule([this](float dt) { tickNpc2(dt); }, "tickNpc2", 2.0f);
    schedule([this](float dt) { tickNpc3(dt); }, "tickNpc3", 2.0f);
    schedule([this](float dt) { tickNpc4(dt); }, "tickNpc4", 2.0f);
    schedule([this](float dt) { tickNpc5(dt); }, "tickNpc5", 2.0f);
}

Game::~Game() {
    TextureCache::getInstance().removeAllTextures();
    notifications().removeAllObservers(this);
    for (const char* key : {"step", "tickFire", "tickNpc1", "tickNpc2", "tickNpc3", "tickNpc4", "tickNpc5"})
        unschedule(key);
    // Units must not reach back into a world that is going.
    for (Node* child : getChildren())
        if (auto* p = dynamic_cast<Person*>(child)) p->setUserData(nullptr);
    pWorld.reset();
}

// ---- frame loop and end of battle -------------------------------------------------------------

void Game::step(float) {
    if (!bStarted) {
        bStarted = true;
        bIntroPending = true;
        if (stageLevel(iStage) == 0) notifications().postNotification(kNoteShowEvent);
    }
    tickShield(kTick);
    pWorld->Step(&settings);
    tickBossBar();
}

void Game::Win(Ref*) {
    if (bWon) return;
    bWon = true;
    bGameEnd = true;
    if (iStage == 35) {
        iIntroduce += 1;
        notifications().postNotification(kNoteShowIntroduce);
        scheduleOnce([this](float dt) { laterflush_Win(dt); }, "laterflush_Win", 2.5f);
    } else {
        scheduleOnce([this](float dt) { laterflush_Win(dt); }, "laterflush_Win", 0.5f);
    }
}

void Game::laterflush_Win(float) {
    const float ratio = HP_Player / maxHP_Player;
    iStar = static_cast<double>(ratio) > 0.8 ? 3 : ratio > 0.5f ? 2 : 1;
    iRMoney =
        static_cast<int>(ratio * static_cast<float>((stageLevel(iStage) + 1) * 10 + (stageScene(iStage) + 1) * 100));
    const int n = iStage + 1;
    store().setBoolForKey(formatKey(kKeyLevelUnlock, stageScene(n), stageLevel(n)), true);
    store().setBoolForKey(formatKey(kKeySceneUnlock, stageScene(n)), true);
    if (pInfoBar) pInfoBar->ShowWin(iStar);
    store().setIntegerForKey(formatKey(kKeyLevelStar, stageScene(iStage), stageLevel(iStage)), iStar);
    if (store().getIntegerForKey(kKeyTeach) == 0) {
        store().setIntegerForKey(kKeyTeach, 1);
        store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + 10000);
        notifications().postNotification(kNoteGoldChanged);
        if (pInfoBar) pInfoBar->ShowFirstWinBonus(10000);
    }
    store().flush();
}

void Game::Fail(Ref*) {
    log("Fail");
    if (bWon || bLost) return;
    bLost = true;
    bGameEnd = true;
    if (pInfoBar) pInfoBar->ShowFail();
    store().flush();
}

void Game::fuhuoSuccess(Ref*) {
    HP_Player = 100;
    maxHP_Player = 100;
    bWon = false;
    bLost = false;
    bGameEnd = false;
    shieldPost();
    notifications().postNotification(kNoteHealthChanged);
}

void Game::keyBackClicked() { Director::getInstance().end(); }

// ---- first-battle tutorial --------------------------------------------------------------------

void Game::showTeachPicture(const char* frame, const Vec2& at) {
    removeChildByTag(kTeachTag, true);
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    picture->setPosition(at);
    picture->setOpacity(0);
    addChild(picture, kTeachZ, kTeachTag);
    picture->runAction(FadeIn::create(0.5f));
}

void Game::ShowTeach() {
    const int step = store().getIntegerForKey(kKeyGameTeach);
    const float h = Director::getInstance().getWinSize().height;
    switch (step) {
        case 0:
            store().setIntegerForKey(kKeyGameTeach, 1);
            bGameEnd = true;
            showTeachPicture("teach_11.png", {150, h - 140});
            break;
        case 1:
            store().setIntegerForKey(kKeyGameTeach, 2);
            bGameEnd = true;
            showTeachPicture("teach_12.png", {480, 480});
            break;
        case 2:
            store().setIntegerForKey(kKeyGameTeach, 3);
            bGameEnd = true;
            showTeachPicture("teach_14.png", {373, 145});
            break;
        case 3:
            store().setIntegerForKey(kKeyGameTeach, 4);
            bGameEnd = true;
            showTeachPicture("teach_13.png", {140, 177});
            break;
        case 4:
            store().setIntegerForKey(kKeyGameTeach, 5);
            bGameEnd = true;
            teachCallback1();
            break;
        default:
            break;
    }
}

void Game::teachCallback1() {
    bTeachFireball = true;
    removeChildByTag(kTeachTag, true);
    Sprite* hand = Sprite::create("shouzhi.png");
    hand->setPosition(60, 137);
    addChild(hand, kTeachZ, kTeachTag);
    // The hand stays in sight, tapping toward the skill button, until the player touches it.
    hand->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(0.35f, {0, -14}), MoveBy::create(0.35f, {0, 14})})));
}

void Game::teachCallback2() {
    bTeachFireball = false;
    bGameEnd = false;
}

// ---- stage and paths --------------------------------------------------------------------------

void Game::addNewSpriteWithCoords(const std::string& name, const Vec2& point) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(point.x / kPointsPerMetre, point.y / kPointsPerMetre);
    def.angle = 0;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1;
    def.userData.pointer = 0;
    b2Body* body = pWorld->world()->CreateBody(&def);
    ShapeCache::getInstance().addFixturesToBody(body, name);
}

void Game::CreateStagePath(int level) {
    const int scene = stageScene(level), l = stageLevel(level);
    for (const GridCell& c : stage_target) arrTargets.push_back(cellString(c.row, c.col));
    // clang-format off
    static const int kSlots[6][5] = {{1, 2, 3, 4, 0}, {5, 2, 3, 4, 0}, {1, 5, 3, 4, 0},
                                     {1, 2, 5, 4, 0}, {1, 2, 3, 5, 0}, {1, 2, 3, 4, 5}};
    // clang-format on
    std::vector<std::string>* arrays[5] = {&arrPath1, &arrPath2, &arrPath3, &arrPath4, &arrPath5};
    for (int k = 0; k < 5; ++k) {
        const int path = kSlots[l][k];
        if (path == 0) continue;
        const PathTable t = stagePath(scene, path);
        for (size_t i = 0; i < t.count; ++i) arrays[k]->push_back(cellString(t.cells[i].row, t.cells[i].col));
    }
    for (int k = 0; k < 4; ++k) arrSpawnPaths.push_back(arrays[k]);
    if (l == 5) arrSpawnPaths.push_back(&arrPath5);
}

void Game::CreateStage() {
    CreateStagePath(iStage);
    const int scene = stageScene(iStage);
    char background[32];
    std::snprintf(background, sizeof background, "bg_%d.jpg", scene);
    Sprite* bg = Sprite::create(background);
    bg->setAnchorPoint({0, 0});
    bg->setPosition(0, 0);
    addChild(bg, -1);

    struct Piece {
        const char* frame;
        Vec2 at;
        bool obstacle;
        bool front;
    };
    using Pieces = std::vector<Piece>;
    static const Pieces kNone;
    // clang-format off
    static const std::map<int, Pieces> kDecor = [] {
        std::map<int, Pieces> m;
        m[0] = {{"element0_2.png", {255, 523}, true, false}, {"element0_3.png", {130, 360}, false, false}};
        m[1] = {{"element0_4.png", {531, 294}, false, false}};
        m[2] = m[3] = m[5] = {{"element0_3.png", {130, 360}, false, false}, {"element0_4.png", {531, 294}, false, false}};
        m[4] = {{"element0_1.png", {690, 477}, true, false}, {"element0_3.png", {130, 360}, false, false}};
        m[6] = {{"element1_1.png", {468, 566}, false, false}, {"element1_3.png", {73, 498}, false, false},
                {"element1_2.png", {884, 498}, false, false}};
        m[7] = {{"element1_2.png", {884, 498}, false, false}};
        m[8] = m[9] = m[11] = {{"element1_3.png", {73, 498}, false, false}, {"element1_2.png", {884, 498}, false, false}};
        m[10] = {{"element1_3.png", {73, 498}, false, false}};
        m[12] = {{"element2_2.png", {471, 536}, true, false}, {"element2_3.png", {109, 192}, true, false},
                 {"element2_4.png", {718, 164}, false, false}};
        m[13] = {{"element2_1.png", {440, 263}, false, false}, {"element2_4.png", {718, 164}, false, false}};
        m[14] = m[15] = m[17] = {{"element2_1.png", {440, 263}, false, false}, {"element2_3.png", {109, 192}, true, false},
                                 {"element2_4.png", {718, 164}, false, false}};
        m[16] = {{"element2_1.png", {440, 263}, false, false}, {"element2_3.png", {109, 192}, true, false}};
        m[18] = m[19] = m[22] = m[23] = {{"element3_3.png", {483, 523}, true, false},
                                         {"element3_4.png", {68, 285}, true, false},
                                         {"element3_5.png", {886, 277}, true, false}};
        m[20] = {{"element3_1.png", {141, 492}, true, false}, {"element3_4.png", {68, 285}, true, false},
                 {"element3_5.png", {886, 277}, true, false}};
        m[21] = {{"element3_2.png", {765, 398}, true, false}, {"element3_4.png", {68, 285}, true, false},
                 {"element3_5.png", {886, 277}, true, false}};
        m[25] = {{"element4_1.png", {70, 477}, false, false}};
        m[28] = {{"element4_2.png", {892, 408}, true, false}};
        const Piece left{"element5_1.png", {77, 347}, false, false}, right{"element5_2.png", {880, 349}, false, false};
        m[30] = {left, right, {"element5_51.png", {480, 495}, false, true}};
        m[31] = {left, right, {"element5_3.png", {155, 390}, true, false}, {"element5_52.png", {480, 495}, false, true}};
        m[32] = {left, right, {"element5_5.png", {306, 610}, true, false}, {"element5_53.png", {471, 517}, false, true}};
        m[33] = {left, right, {"element5_54.png", {706, 527}, false, true}};
        m[34] = {left, right, {"element5_4.png", {800, 388}, true, false}, {"element5_55.png", {470, 531}, false, true}};
        m[35] = {left, right};
        return m;
    }();
    // clang-format on
    auto it = kDecor.find(iStage);
    for (const Piece& p : it == kDecor.end() ? kNone : it->second) {
        Sprite* picture = Sprite::createWithSpriteFrameName(p.frame);
        picture->setPosition(p.at);
        const int z = scene < 5 ? 0 : p.front ? kSceneryFrontZ : kSceneryBackZ;
        addChild(picture, z);
        if (p.obstacle) {
            std::string shape = p.frame;
            shape.erase(shape.size() - 4);  // the frame name without ".png"
            addNewSpriteWithCoords(shape, p.at);
        }
    }

    if (stageLevel(iStage) == 0)
        iRoundTime = iRoundTime / 2;
    else if (stageLevel(iStage) == 1)
        iRoundTime = iRoundTime * 2 / 3;
}

// ---- guns -------------------------------------------------------------------------------------

void Game::ChangeGun() {
    ChangeGunData();
    const GunDef* gun = gunByBattleId(iGunID);
    if (!gun) return;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    if (pGun) pGun->setDisplayFrame(frames.spriteFrameByName(gun->armFrame));
    if (pGunIcon) pGunIcon->setDisplayFrame(frames.spriteFrameByName(gun->iconFrame));
}

void Game::menuCallback(Ref* sender) {
    if (bGameEnd) return;
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (tag != kLeftArrowTag && tag != kRightArrowTag) return;
    if (pBeam) return;
    // Step to the next carried gun in that direction: an empty slot holds nothing to fire.
    const int slots = static_cast<int>(sizeof arrGunID / sizeof arrGunID[0]);
    const int dir = tag == kLeftArrowTag ? -1 : 1;
    for (int i = 0; i < slots; ++i) {
        iGunSlot = (iGunSlot + dir + slots) % slots;
        if (arrGunID[iGunSlot] > 0) break;
    }
    iGunID = arrGunID[iGunSlot];
    ChangeGun();
    if (store().getIntegerForKey(kKeyTeach) == 4) {
        store().setIntegerForKey(kKeyTeach, 5);
        setTouchEnabled(true);
        notifications().postNotification(kNoteTeachEnd);
    }
}

void Game::trybuySuccess(Ref*) {
    iClipCost = iSavedClipCost;
    loadCarriedGuns();
    log("iSelectCount==%d", iGunCount);
    store().flush();
}

void Game::trybuyFail(Ref*) {
    log("trybuyFail");
    iGunID = arrGunID[iGunSlot];
    ChangeGun();
}
