#include "battle/Game.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/GameGlobals.h"
#include "battle/StagePaths.h"
#include "enemies/Person.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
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
#include "physics/Test.h"

using namespace engine;

namespace {

SettingsStore& store() { return SettingsStore::getInstance(); }
NotificationCenter& notifications() { return NotificationCenter::getInstance(); }

// The fire ticks and the physics step run every 1/60 s in single precision.
constexpr float kTick = 1.0f / 60.0f;

// Gun pictures by gun id.
struct GunLook {
    const char* gun;
    const char* icon;
};
const GunLook kGunLooks[11] = {{nullptr, nullptr},
                               {"gun.png", "logo_gun.png"},
                               {"ak.png", "logo_ak.png"},
                               {"zhongjiqiang.png", "logo_zhongjiqiang.png"},
                               {"pao.png", "logo_pao.png"},
                               {"jian.png", "logo_jian.png"},
                               {"huoyan.png", "logo_huoyan.png"},
                               {"huojianpao.png", "logo_huojianpao.png"},
                               {"jiguang.png", "logo_jiguang.png"},
                               {"lvguang.png", "logo_lvguang.png"},
                               {"languang.png", "logo_languang.png"}};

// Firing profile by gun id: shots per magazine, reload, interval between shots, gold per magazine.
struct FiringProfile {
    int clipSize;
    float reload;
    float interval;
    int clipCost;
};
const FiringProfile kProfiles[11] = {{0, 0, 0, 0},
                                     {4, 0.125f, 1.0f / 12, 0},
                                     {4, 1.0f / 12, 1.0f / 24, 3},
                                     {6, 1.0f / 12, 0.05f, 10},
                                     {1, 1.0f, 1.0f / 12, 10},
                                     {1, 1.0f / 6, 1.0f / 12, 30},
                                     {1, 4.0f, 1.0f / 12, 35},
                                     {1, 1.0f, 1.0f / 12, 20},
                                     {100, 1.0f / 12, 1.0f / 24, 0},
                                     {1, 2.0f, 1.0f / 12, 60},
                                     {1, 0.5f, 1.0f / 12, 80}};

// One row of the enemy roster, by creator number.
struct EnemyType {
    int creator;
    int npcType;
    const char* prefix;
    float width, height, anchorY;
    float hpFactor, attack, moveTime;
    bool variant;
    float halfW, halfH;  // physics box half-extents in metres
};
const EnemyType kRoster[] = {
    {1, 1, "npc1", 80, 80, 0.1f, 100, 2, 1.0f, true, 0.46875f, 0.9375f},
    {2, 2, "npc2", 60, 70, 0.0f, 100, 3, 1.0f, true, 0.46875f, 0.9375f},
    {3, 3, "npc3", 145, 95, 0.2f, 150, 3, 0.8f, true, 0.46875f, 0.9375f},
    {4, 4, "npc4", 98, 75, 0.1f, 150, 5, 0.8f, true, 0.46875f, 0.9375f},
    {5, 5, "npc5", 115, 110, 0.1f, 250, 4, 0.6f, true, 0.625f, 1.09375f},
    {6, 6, "npc6", 90, 100, 0.1f, 250, 6, 0.6f, true, 0.546875f, 1.09375f},
    {7, 7, "npc7", 110, 105, 0.1f, 300, 6, 0.6f, true, 0.625f, 1.09375f},
    {8, 13, "npc8", 100, 100, 0.1f, 2000, 15, 1.0f, false, 0.625f, 1.171875f},
    {11, 11, "npc11", 120, 100, 0.0f, 2000, 10, 1.0f, false, 0.625f, 1.015625f},
    {12, 12, "npc12", 180, 150, 0.0f, 2000, 10, 1.0f, false, 1.25f, 1.71875f},
    // No "npc13" art was ever drawn: creator 13 walks and strikes with the npc14 set.
    {13, 8, "npc14", 230, 150, 0.1f, 2000, 10, 1.0f, false, 1.09375f, 1.71875f},
    {14, 14, "npc14", 160, 130, 0.1f, 2000, 20, 1.0f, false, 0.9375f, 1.40625f},
    {15, 15, "npc15", 100, 100, 0.1f, 1500, 30, 0.5f, false, 0.625f, 0.625f},
};

// Animation names live for the whole process, like the registry entries they name.
struct EnemyNames {
    std::string moveD, moveR, attackD, attackR;
};
const EnemyNames& namesOf(const char* prefix) {
    static std::map<std::string, EnemyNames> names;
    auto it = names.find(prefix);
    if (it == names.end()) {
        std::string p = prefix;
        it = names.emplace(p, EnemyNames{p + "_moveD", p + "_moveR", p + "_attackD", p + "_attackR"}).first;
    }
    return it->second;
}

// The creators a level spawns from (several: a reseeded draw picks one) and its final enemy.
struct LevelWave {
    std::vector<int> creators;
    int finalCreator;  // 0 none, -1 the boss
    float finalFactor;
};
const LevelWave& waveOf(int level) {
    static const LevelWave waves[36] = {
        {{1}, 0, 0},           {{1}, 0, 0},           {{1, 4}, 12, 4},       {{1, 4}, 0, 0},
        {{4}, 0, 0},           {{4}, 15, 10},         {{3}, 0, 0},           {{3}, 0, 0},
        {{3, 7}, 0, 0},        {{3, 7}, 0, 0},        {{7}, 0, 0},           {{7}, 12, 10},
        {{7}, 0, 0},           {{7, 12}, 0, 0},       {{5, 15}, 0, 0},       {{5, 12}, 0, 0},
        {{5, 15}, 0, 0},       {{5}, 8, 10},          {{5, 15}, 0, 0},       {{5, 12}, 0, 0},
        {{2, 15}, 0, 0},       {{2, 15}, 0, 0},       {{2, 15, 8}, 0, 0},    {{2}, 14, 10},
        {{2, 5, 8}, 0, 0},     {{5, 14, 12}, 0, 0},   {{2, 15, 8}, 0, 0},    {{7, 14}, 0, 0},
        {{7, 5, 15}, 0, 0},    {{2, 8}, 11, 10},      {{6, 8, 7, 15}, 0, 0}, {{6, 5, 11, 14}, 0, 0},
        {{6, 2, 8, 12}, 0, 0}, {{6, 14, 7, 12}, 0, 0}, {{6, 11, 15, 8}, 0, 0}, {{6, 8, 11}, -1, 0},
    };
    return waves[level < 0 ? 0 : level > 35 ? 35 : level];
}

std::string cellString(int row, int col) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "{%d,%d}", row, col);
    return buf;
}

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
    s->addChild(game, 0);
    s->addChild(hud, 0);
    return s;
}

Game* Game::create() { return createWithInit(new Game()); }

int Game::gunIdOfShopId(int shopId) {
    static const int kMap[11] = {0, 1, 8, 2, 6, 4, 3, 7, 5, 10, 9};
    return shopId >= 1 && shopId <= 10 ? kMap[shopId] : shopId;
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

    auto& nc = notifications();
    nc.addObserver(this, [this](Ref* s) { Win(s); }, "Win");
    nc.addObserver(this, [this](Ref* s) { Fail(s); }, "Fail");
    nc.addObserver(this, [this](Ref* s) { trybuySuccess(s); }, "trybuySuccess");
    nc.addObserver(this, [this](Ref* s) { trybuyFail(s); }, "trybuyFail");
    nc.addObserver(this, [this](Ref* s) { fuhuoSuccess(s); }, "fuhuoSuccess");

    iStage = 0;
    if (int level = store().getIntegerForKey(kKeySelectLevel)) {
        iStage = level;
        log("iStage==%d", iStage);
    }
    iType = 0;
    if (int type = store().getIntegerForKey(kKeyGameType)) iType = type;

    loadCarriedGuns();
    iGunID = arrGunID[iGunSlot];
    for (int k = 1; k <= 6; ++k) arrMagic[k - 1] = static_cast<int>(store().getFloatForKey(formatKey(kKeyItemValue, k, 1)));

    auto& audio = AudioEngine::getInstance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("music/mu_game.mp3", true);

    pWorld = new Test(b2Vec2(0.0f, 0.0f));

    Sprite* bar = Sprite::createWithSpriteFrameName("bottom_bar.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    addChild(bar, 200000);

    auto arrow = [this](const char* frame, Vec2 at, int tag) {
        MenuItemSprite* item = MenuItemSprite::create(Sprite::createWithSpriteFrameName(frame),
                                                      Sprite::createWithSpriteFrameName(frame),
                                                      [this](Ref* sender) { menuCallback(sender); });
        item->setPosition(at);
        item->setTag(tag);
        return item;
    };
    Menu* arrows = Menu::create({arrow("bt_left.png", {373, 45}, 4), arrow("bt_right.png", {592, 45}, 5)});
    arrows->setAnchorPoint({0, 0});
    arrows->setPosition(0, 0);
    addChild(arrows, 200000, 100);

    struct Slot {
        Sprite** icon;
        Sprite** cover;
        LabelAtlas** count;
        const char* frame;
        Vec2 at;
        int item;
        Vec2 labelAt;
    };
    const Slot slots[3] = {{&pBomb1Icon, &pBomb1Cover, &pBomb1Count, "logo_bomb1.png", {164, 57}, 2, {194, 27}},
                           {&pBomb2Icon, &pBomb2Cover, &pBomb2Count, "logo_bomb2.png", {60, 57}, 1, {90, 27}},
                           {&pBomb3Icon, &pBomb3Cover, &pBomb3Count, "logo_bomb3.png", {272, 57}, 3, {302, 27}}};
    for (int i = 0; i < 3; ++i) {
        const Slot& s = slots[i];
        *s.icon = Sprite::createWithSpriteFrameName(s.frame);
        (*s.icon)->setAnchorPoint({0.5f, 0.5f});
        (*s.icon)->setPosition(s.at);
        addChild(*s.icon, 200000);
        *s.cover = Sprite::createWithSpriteFrameName("logo_bomb0.png");
        (*s.cover)->setAnchorPoint({0.5f, 0.5f});
        (*s.cover)->setPosition(s.at);
        addChild(*s.cover, 200000);
        const int charges = store().getIntegerForKey(formatKey(kKeyItemCount, s.item));
        char text[16];
        std::snprintf(text, sizeof text, "%d", charges);
        *s.count = LabelAtlas::create(text, "zi1.png", 22, 34, '.');
        (*s.count)->setAnchorPoint({0.5f, 0.5f});
        (*s.count)->setPosition(s.labelAt);
        addChild(*s.count, 200000);
        if (charges == 0) (*s.count)->setVisible(false);
        setUpSlot(i + 1);
    }

    Sprite* wall = Sprite::createWithSpriteFrameName("wall.png");
    wall->setAnchorPoint({0, 0});
    wall->setPosition(365, 0);
    addChild(wall, 99999);

    Sprite* foot = Sprite::createWithSpriteFrameName("foot.png");
    foot->setAnchorPoint({0, 0});
    foot->setPosition(464, 6);
    addChild(foot, 100001);

    pBody = Sprite::createWithSpriteFrameName("body.png");
    pBody->setAnchorPoint({0.15f, 0.67f});
    pBody->setPosition(476, 22);
    pBody->setRotation(-90);
    addChild(pBody, 100001);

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
    addChild(pGunIcon, 200000);

    ChangeGun();

    schedule([this](float dt) { step(dt); }, "step", kTick);
    schedule([this](float dt) { tickFire(dt); }, "tickFire", kTick);
    schedule([this](float dt) { tickNpc1(dt); }, "tickNpc1", 2.0f);
    schedule([this](float dt) { tickNpc2(dt); }, "tickNpc2", 2.0f);
    schedule([this](float dt) { tickNpc3(dt); }, "tickNpc3", 2.0f);
    schedule([this](float dt) { tickNpc4(dt); }, "tickNpc4", 2.0f);
    schedule([this](float dt) { tickNpc5(dt); }, "tickNpc5", 2.0f);

    setTouchEnabled(true);
    setKeypadEnabled(true);

    CreateStage();

    if (store().getIntegerForKey(kKeyTeach) == 4) setTouchEnabled(false);
    return true;
}

Game::~Game() {
    TextureCache::getInstance().removeAllTextures();
    notifications().removeAllObservers(this);
    for (const char* key : {"step", "tickFire", "tickNpc1", "tickNpc2", "tickNpc3", "tickNpc4", "tickNpc5"}) unschedule(key);
    // Units must not reach back into a world that is going.
    for (Node* child : getChildren())
        if (auto* p = dynamic_cast<Person*>(child)) p->setUserData(nullptr);
    delete pWorld;
    pWorld = nullptr;
}

// ---- frame loop and end of battle -------------------------------------------------------------

void Game::step(float) {
    if (!bStarted) {
        bStarted = true;
        bIntroPending = true;
        if (iStage % 6 == 0) notifications().postNotification("ShowEvent");
    }
    pWorld->Step(&settings);
}

void Game::Win(Ref*) {
    if (bWon) return;
    bWon = true;
    bGameEnd = true;
    if (iStage == 35) {
        iIntroduce += 1;
        notifications().postNotification("ShowIntroduce");
        scheduleOnce([this](float dt) { laterflush_Win(dt); }, "laterflush_Win", 2.5f);
    } else {
        scheduleOnce([this](float dt) { laterflush_Win(dt); }, "laterflush_Win", 0.5f);
    }
}

void Game::laterflush_Win(float) {
    const float ratio = HP_Player / maxHP_Player;
    iStar = static_cast<double>(ratio) > 0.8 ? 3 : ratio > 0.5f ? 2 : 1;
    iRMoney = static_cast<int>(ratio * static_cast<float>((iStage % 6 + 1) * 10 + (iStage / 6 + 1) * 100));
    const int n = iStage + 1;
    store().setBoolForKey(formatKey(kKeyLevelUnlock, n / 6, n % 6), true);
    store().setBoolForKey(formatKey(kKeySceneUnlock, n / 6), true);
    if (pInfoBar) pInfoBar->ShowWin(iStar);
    store().setIntegerForKey(formatKey(kKeyLevelStar, iStage / 6, iStage % 6), iStar);
    if (store().getIntegerForKey(kKeyTeach) == 0) {
        store().setIntegerForKey(kKeyTeach, 1);
        store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + 10000);
        notifications().postNotification("UpDataGold");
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
    notifications().postNotification("UpDataBlood");
}

void Game::keyBackClicked() { Director::getInstance().end(); }

// ---- first-battle tutorial --------------------------------------------------------------------

void Game::showTeachPicture(const char* frame, const Vec2& at) {
    removeChildByTag(6000, true);
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    picture->setPosition(at);
    picture->setOpacity(0);
    addChild(picture, 1000000, 6000);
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
    removeChildByTag(6000, true);
    Sprite* hand = Sprite::create("shouzhi.png");
    hand->setPosition(60, 137);
    addChild(hand, 1000000, 6000);
    hand->runAction(RepeatForever::create(Blink::create(2.0f, 3)));
}

void Game::teachCallback2() {
    bTeachFireball = false;
    bGameEnd = false;
}

// ---- stage and paths --------------------------------------------------------------------------

void Game::addNewSpriteWithCoords(const std::string& name, const Vec2& point) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(point.x / 32.0f, point.y / 32.0f);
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
    const int scene = level / 6, l = level % 6;
    for (const GridCell& c : stage_target) arrTargets.push_back(cellString(c.row, c.col));
    static const int kSlots[6][5] = {{1, 2, 3, 4, 0}, {5, 2, 3, 4, 0}, {1, 5, 3, 4, 0},
                                     {1, 2, 5, 4, 0}, {1, 2, 3, 5, 0}, {1, 2, 3, 4, 5}};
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
    const int scene = iStage / 6;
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
    auto it = kDecor.find(iStage);
    for (const Piece& p : it == kDecor.end() ? kNone : it->second) {
        Sprite* picture = Sprite::createWithSpriteFrameName(p.frame);
        picture->setPosition(p.at);
        const int z = scene < 5 ? 0 : p.front ? 100100 : 99900;
        addChild(picture, z);
        if (p.obstacle) {
            std::string shape = p.frame;
            shape.erase(shape.size() - 4);  // the frame name without ".png"
            addNewSpriteWithCoords(shape, p.at);
        }
    }

    if (iStage % 6 == 0) iRoundTime = iRoundTime / 2;
    else if (iStage % 6 == 1) iRoundTime = iRoundTime * 2 / 3;
}

// ---- guns -------------------------------------------------------------------------------------

void Game::ChangeGunData() {
    if (iGunID >= 1 && iGunID <= 10) {
        const FiringProfile& f = kProfiles[iGunID];
        iClipSize = f.clipSize;
        fReloadTime = f.reload;
        fFireInterval = f.interval;
        iClipCost = f.clipCost;
    }
    fReloadTimer = 0;
    fShotTimer = 0;
    iClipLeft = 0;
    if (fDropTimer > 1) {
        iSavedClipCost = iClipCost;
        iClipCost = 0;
    }
}

void Game::ChangeGun() {
    ChangeGunData();
    if (iGunID < 1 || iGunID > 10) return;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    if (pGun) pGun->setDisplayFrame(frames.spriteFrameByName(kGunLooks[iGunID].gun));
    if (pGunIcon) pGunIcon->setDisplayFrame(frames.spriteFrameByName(kGunLooks[iGunID].icon));
}

void Game::menuCallback(Ref* sender) {
    if (bGameEnd) return;
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (tag != 4 && tag != 5) return;
    if (pBeam) return;
    // Step to the next carried gun in that direction: an empty slot holds nothing to fire.
    const int slots = static_cast<int>(sizeof arrGunID / sizeof arrGunID[0]);
    const int dir = tag == 4 ? -1 : 1;
    for (int i = 0; i < slots; ++i) {
        iGunSlot = (iGunSlot + dir + slots) % slots;
        if (arrGunID[iGunSlot] > 0) break;
    }
    iGunID = arrGunID[iGunSlot];
    ChangeGun();
    if (store().getIntegerForKey(kKeyTeach) == 4) {
        store().setIntegerForKey(kKeyTeach, 5);
        setTouchEnabled(true);
        notifications().postNotification("TeachEnd");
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

// ---- enemies and waves ------------------------------------------------------------------------

void Game::tickNpc1(float dt) { tickSpawner(1, dt); }
void Game::tickNpc2(float dt) { tickSpawner(2, dt); }
void Game::tickNpc3(float dt) { tickSpawner(3, dt); }
void Game::tickNpc4(float dt) { tickSpawner(4, dt); }
void Game::tickNpc5(float dt) {
    if (bGameEnd || iStage % 6 != 5) return;
    tickSpawner(5, dt);
}

void Game::tickSpawner(int k, float) {
    if (bGameEnd) return;
    iGameTime += 1;
    if (iGameTime > 9999) iGameTime = 10000;
    char key[16];
    std::snprintf(key, sizeof key, "tickNpc%d", k);
    unschedule(key);
    if (static_cast<size_t>(k - 1) < arrSpawnPaths.size()) CreateStageNpc(*arrSpawnPaths[k - 1]);
    const long n = lrand48() % 40;
    const float interval = static_cast<float>(n + 20) / 20.0f;
    switch (k) {
        case 1: schedule([this](float dt) { tickNpc1(dt); }, key, interval); break;
        case 2: schedule([this](float dt) { tickNpc2(dt); }, key, interval); break;
        case 3: schedule([this](float dt) { tickNpc3(dt); }, key, interval); break;
        case 4: schedule([this](float dt) { tickNpc4(dt); }, key, interval); break;
        default: schedule([this](float dt) { tickNpc5(dt); }, key, interval); break;
    }
}

Person* Game::createLevelEnemy() {
    const LevelWave& wave = waveOf(iStage);
    int creator = wave.creators.front();
    if (wave.creators.size() > 1) {
        srand48(static_cast<long>(Clock::now()));
        creator = wave.creators[static_cast<size_t>(lrand48() % static_cast<long>(wave.creators.size()))];
    }
    return createEnemy(creator);
}

void Game::CreateStageNpc(std::vector<std::string>& path) {
    const int R = iRoundTime;
    bool isFinal = false;
    if (iGameTime > R) {
        if (iGameTime <= R + 10) return;
        if (iRound <= 1) {
            iGameTime = 0;
            iRound += 1;
            iIntroduce += 1;
            notifications().postNotification("ShowIntroduce");
        } else {
            const bool hasFinal = iStage % 6 == 5 || iStage == 2;
            if (bFinalSpawned || !hasFinal) return;
            bFinalSpawned = true;
            isFinal = true;
        }
    }

    notifications().postNotification("UpDataJinDu");
    Person* unit = nullptr;
    const LevelWave& wave = waveOf(iStage);
    if (isFinal && wave.finalCreator < 0) {
        unit = createSpriteWithNpcBoss();
    } else if (isFinal) {
        unit = createEnemy(wave.finalCreator);
        unit->fMaxHP *= wave.finalFactor;
        unit->fHP *= wave.finalFactor;
        if (iStage == 2) unit->fAttack = 15;
    } else {
        unit = createLevelEnemy();
    }
    if (!unit) return;

    unit->fHP += static_cast<float>(iType * iRound * 100);
    unit->fMaxHP = unit->fHP;
    if (iStage > 2) {
        unit->fHP *= 2;
        unit->fMaxHP *= 2;
    }

    placeOnPath(unit, path);
}

void Game::placeOnPath(Person* unit, const std::vector<std::string>& path) {
    for (const std::string& cell : path) {
        const Vec2 p = pointFromString(cell);
        unit->arrPath.push_back(cellString(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    if (unit->arrPath.empty() || arrTargets.empty()) return;
    const Vec2 target = pointFromString(arrTargets[static_cast<size_t>(lrand48() % static_cast<long>(arrTargets.size()))]);
    const Vec2 last = pointFromString(unit->arrPath.back());
    const int lr = static_cast<int>(last.x), lc = static_cast<int>(last.y);
    const int tr = static_cast<int>(target.x), tc = static_cast<int>(target.y);
    if (lr != tr || lc != tc) {
        if (lc > tc)
            for (int c = lc - 1; c >= tc; --c) unit->arrPath.push_back(cellString(lr, c));
        if (lc < tc)
            for (int c = lc + 1; c <= tc; ++c) unit->arrPath.push_back(cellString(lr, c));
        if (lr > tr)
            for (int r = lr - 1; r >= tr; --r) unit->arrPath.push_back(cellString(r, tc));
    }
    const Vec2 first = pointFromString(unit->arrPath.front());
    unit->iRow = static_cast<int>(first.x);
    unit->iCol = static_cast<int>(first.y);
    unit->setPosition(static_cast<float>(unit->iCol * 32 + 16), static_cast<float>(unit->iRow * 32));
    unit->arrPath.erase(unit->arrPath.begin());
    unit->FollowPath();
}

void Game::NpcDead(Person* enemy) {
    iCombo += 1;
    if (pInfoBar) pInfoBar->ShowHit(iCombo);
    getGunFromNpc(enemy);
}

Person* Game::createEnemy(int creator) {
    const EnemyType* t = nullptr;
    for (const EnemyType& row : kRoster)
        if (row.creator == creator) t = &row;
    if (!t) return nullptr;

    Person* p = Person::create();
    p->pGame = this;
    p->setAnchorPoint({0.5f, t->anchorY});
    p->fWidth = t->width;
    p->fHeight = t->height;
    p->iKind = 1;
    p->iNpcType = t->npcType;
    p->fHP = p->fMaxHP = t->hpFactor * static_cast<float>(iType);
    p->fAttack = t->attack;
    p->fMoveTime = t->moveTime;
    const EnemyNames& names = namesOf(t->prefix);
    p->szMoveD = names.moveD.c_str();
    p->szMoveR = names.moveR.c_str();
    p->szAttackD = names.attackD.c_str();
    p->szAttackR = names.attackR.c_str();
    p->szDead = "npc1_dead";
    if (t->variant) p->randomData();
    // An empty sprite still needs its box: the bar and the shadow are placed in it.
    p->setContentSize({t->width, t->height});
    addChild(p, 0);

    attachHealthBar(p);

    Sprite* shadow = Sprite::create("yingzi.png");
    shadow->setAnchorPoint({0.5f, 0.5f});
    shadow->setPosition(t->width * 0.5f, t->height * t->anchorY);
    p->addChild(shadow);

    attachEnemyBody(p, t->halfW, t->halfH);
    return p;
}

void Game::attachHealthBar(Person* p) {
    Sprite* bar = Sprite::create("npc1_hp.png", {0, 0, 36, 7});
    bar->setAnchorPoint({0, 0});
    bar->setPosition((p->fWidth - 36) * 0.5f, p->fHeight);
    bar->setOpacity(127);
    bar->setVisible(false);
    p->addChild(bar);
    p->pHpBar = bar;
}

void Game::attachEnemyBody(Person* p, float halfW, float halfH) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.userData.pointer = reinterpret_cast<uintptr_t>(p);
    b2Body* body = pWorld->world()->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfW, halfH);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 10000;
    fixture.friction = 0;
    fixture.restitution = 1;
    fixture.isSensor = false;
    // Enemies share a negative group: they never collide with one another.
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = -1;
    body->CreateFixture(&fixture);
    p->setUserData(body);
}

Person* Game::createSpriteWithNpc1() { return createEnemy(1); }
Person* Game::createSpriteWithNpc2() { return createEnemy(2); }
Person* Game::createSpriteWithNpc3() { return createEnemy(3); }
Person* Game::createSpriteWithNpc4() { return createEnemy(4); }
Person* Game::createSpriteWithNpc5() { return createEnemy(5); }
Person* Game::createSpriteWithNpc6() { return createEnemy(6); }
Person* Game::createSpriteWithNpc7() { return createEnemy(7); }
Person* Game::createSpriteWithNpc8() { return createEnemy(8); }
Person* Game::createSpriteWithNpc11() { return createEnemy(11); }
Person* Game::createSpriteWithNpc12() { return createEnemy(12); }
Person* Game::createSpriteWithNpc13() { return createEnemy(13); }
Person* Game::createSpriteWithNpc14() { return createEnemy(14); }
Person* Game::createSpriteWithNpc15() { return createEnemy(15); }
