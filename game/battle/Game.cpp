// The battle layer's start-up, frame loop and end: init builds the field and starts the ticks in
// their order, every tick steps the world, and "Win" and "Fail" end the battle with its saves. The
// other sections of the class live in the files Game.h names beside each.
#include "battle/Game.h"

#include <box2d/box2d.h>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "app/Notifications.h"
#include "battle/StageNumber.h"
#include "enemies/Person.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "hud/InfoBar.h"
#include "physics/BattleWorld.h"

using namespace engine;

namespace {

// The fire ticks and the physics step run every 1/60 s in single precision.
constexpr float kTick = 1.0f / 60.0f;

}  // namespace

// ---- start-up ---------------------------------------------------------------------------------

Game::Game() {
    // These globals outlive the layer, so each battle has to reset them: without this a second
    // battle would begin with the last one's kills and wave, and with bGameEnd still true.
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

// If either layer cannot be made, the scene comes back without both. The HUD is created after the
// battle layer, so nothing in Game::init can count on it being there.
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

// The settings are read before the gun and the stage are set up, since those steps follow from
// iStage and iGunID. The tutorial check stays last because it takes back the touch input enabled
// above.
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

// A key never written reads 0, so level 0 and "no level chosen" both give stage 0, and a
// difficulty never chosen stays 0.
void Game::readBattleSettings() {
    iStage = 0;
    if (int level = store().getIntegerForKey(kKeySelectLevel)) {
        iStage = level;
        log("iStage==%d", iStage);
    }
    iType = 0;
    if (int type = store().getIntegerForKey(kKeyGameType)) iType = type;

    // Must run before the next line, which takes the gun in hand from arrGunID.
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

// The keys given here are the ones ~Game unschedules, so a new tick needs its key in that list
// too. Each of the five npc ticks comes every 2 seconds.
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
    // Reset by hand while the units are still children of the layer; by now their user data is
    // null, so their later destruction finds no pointer into the freed world.
    pWorld.reset();
}

// ---- frame loop and end of battle -------------------------------------------------------------

void Game::step(float) {
    // The first-step work waits until here because scene() creates the HUD only after init has
    // returned; a story card posted from init would reach no HUD of this scene.
    if (!bStarted) {
        bStarted = true;
        bIntroPending = true;
        if (stageLevel(iStage) == 0) notifications().postNotification(kNoteShowEvent);
    }
    // The shield counts down by the fixed tick, not by the measured frame time, so it keeps pace
    // with the world's steps even when frames are late.
    tickShield(kTick);
    pWorld->Step(&settings);
    tickBossBar();
}

void Game::Win(Ref*) {
    // Repeated "Win" posts are dropped, so the reward and the saves below are scheduled once per
    // battle.
    if (bWon) return;
    bWon = true;
    bGameEnd = true;
    // The last stage shows one more introduction card, and the result waits 2.5 s instead of 0.5 s
    // so that the card can be seen first.
    if (iStage == 35) {
        iIntroduce += 1;
        notifications().postNotification(kNoteShowIntroduce);
        scheduleOnce([this](float dt) { laterflush_Win(dt); }, "laterflush_Win", 2.5f);
    } else {
        scheduleOnce([this](float dt) { laterflush_Win(dt); }, "laterflush_Win", 0.5f);
    }
}

// Health is read now, not when "Win" came. Stage 8 (scene 1, level 2) is worth 3 * 10 + 2 * 100 =
// 230 gold at full health; with 79 of 100 left that is 181.7, cut to 181, and two stars.
void Game::laterflush_Win(float) {
    const float ratio = HP_Player / maxHP_Player;
    // The first test is done in double: 80 of 100 health gives the float 0.8, which is slightly
    // above the double 0.8, so it still earns three stars. Exactly half earns one.
    iStar = static_cast<double>(ratio) > 0.8 ? 3 : ratio > 0.5f ? 2 : 1;
    iRMoney =
        static_cast<int>(ratio * static_cast<float>((stageLevel(iStage) + 1) * 10 + (stageScene(iStage) + 1) * 100));
    const int n = iStage + 1;
    store().setBoolForKey(formatKey(kKeyLevelUnlock, stageScene(n), stageLevel(n)), true);
    store().setBoolForKey(formatKey(kKeySceneUnlock, stageScene(n)), true);
    if (pInfoBar) pInfoBar->ShowWin(iStar);
    store().setIntegerForKey(formatKey(kKeyLevelStar, stageScene(iStage), stageLevel(iStage)), iStar);
    // Teach reads 0 until it is first written, and is set to 1 here, so the 10000 gold bonus is
    // paid once. The notification follows the write, so a listener that reads the store sees the
    // new sum.
    if (store().getIntegerForKey(kKeyTeach) == 0) {
        store().setIntegerForKey(kKeyTeach, 1);
        store().setIntegerForKey(kKeyMyGold, store().getIntegerForKey(kKeyMyGold) + 10000);
        notifications().postNotification(kNoteGoldChanged);
        if (pInfoBar) pInfoBar->ShowFirstWinBonus(10000);
    }
    // Comes last, so the unlocks, stars, tutorial step and bonus all go out with the same flush.
    store().flush();
}

void Game::Fail(Ref*) {
    log("Fail");
    // A hit that lands after the win was declared, during the wait for the result, cannot turn it
    // into a loss, and a second "Fail" does not open the screen again.
    if (bWon || bLost) return;
    bLost = true;
    bGameEnd = true;
    if (pInfoBar) pInfoBar->ShowFail();
    store().flush();
}

void Game::keyBackClicked() { Director::getInstance().end(); }
