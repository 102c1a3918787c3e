// The battle layer: one per battle, under the HUD (InfoBar) in the battle scene. It builds the
// field (bottom bar, bomb slots, wall, the player's figure, the stage), owns the physics world
// and steps it every frame, runs the weapon and spawn ticks, reacts to "Win", "Fail" and
// "fuhuoSuccess", and runs the first-battle tutorial.
//
// One class, several files: every section below holds its members and methods and names the file
// that implements it. The battle itself is in battle/, the player's guns, shots and skills in
// weapons/, the enemies, their waves and the boss in enemies/.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/WorldStepSettings.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

class InfoBar;
class Person;
class BattleWorld;
namespace engine {
class LabelAtlas;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class Game : public engine::Layer {
public:
    // ---- tags and z-orders of the battle layer's children -----------------------------------
    static constexpr int kLeftArrowTag = 4;   // previous carried gun
    static constexpr int kRightArrowTag = 5;  // next carried gun
    static constexpr int kArrowMenuTag = 100;
    static constexpr int kCountdownTag = 101;     // the seconds left of a dropped gun's trial
    static constexpr int kShieldTag = 102;        // the post's glow while a revive protects it
    static constexpr int kShieldCountTag = 103;   // the seconds of that protection left
    static constexpr int kGoldCostTag = 104;      // the gold paid for magazines, rising
    static constexpr int kGoldCostCoinTag = 105;  // the word "gold" beside it
    static constexpr int kTeachTag = 6000;        // the tutorial's picture or hand
    // From the back: the scenery behind the wall, the wall, shots, the player, the scenery in
    // front, the bottom bar, the drop, the tutorial, messages. Enemies sort by their height.
    static constexpr int kFloatingTextZ = 20000;  // gold won or paid, rising
    static constexpr int kCountdownZ = 30000;
    static constexpr int kSceneryBackZ = 99900;
    static constexpr int kWallZ = 99999;
    static constexpr int kShotZ = 100000;
    static constexpr int kPlayerZ = 100001;
    static constexpr int kSceneryFrontZ = 100100;
    static constexpr int kHitFlashZ = 199998;  // the HUD's red hit flash, under the bottom bar
    static constexpr int kMarkerZ = 199999;    // the fireball's aiming marker
    static constexpr int kBarZ = 200000;       // the bottom bar, its slots and buttons; skills' pictures
    static constexpr int kRingZ = 200002;      // the screen bomb's ring
    static constexpr int kDroppedGunZ = 400000;
    static constexpr int kDroppedGunPlateZ = 400000;  // "Got" and the gun's name, over its icon
    static constexpr float kDropHalfHeight = 84;      // the icon at three times its size
    static constexpr int kTeachZ = 1000000;
    static constexpr int kMessageZ = 1000001;

    // Members are listed with their values after construction.

    // ---- start-up, frame loop and end of battle: battle/Game.cpp ----------------------------
    // The battle scene: this layer and the HUD above it.
    static engine::Scene* scene();
    static Game* create();
    ~Game() override;
    bool init() override;
    void step(float dt);
    void Win(engine::Ref* sender);
    void Fail(engine::Ref* sender);
    void laterflush_Win(float dt);
    void keyBackClicked() override;
    InfoBar* pInfoBar = nullptr;
    std::unique_ptr<BattleWorld> pWorld;
    WorldStepSettings settings;
    bool bWon = false;
    bool bLost = false;
    bool bStarted = false;
    // The battle's first touch is still to come: it closes the scene's talk and shows the enemy card.
    bool bIntroPending = false;

private:
    Game();
    // The steps of init, in their order (the field's are in battle/GameStage.cpp).
    // "Win", "Fail", the trial gun's answers and the revive.
    void observeNotifications();
    // The level, the difficulty, the carried guns and the items' values from the settings.
    void readBattleSettings();
    void startMusic();
    // The world step, the fire tick and the five spawners.
    void startTicks();

public:
    // ---- the field: bottom bar, post, stage and paths: battle/GameStage.cpp -----------------
    // (the paths' cells: battle/StagePaths.cpp)
    void CreateStage();
    void addNewSpriteWithCoords(const std::string& name, const engine::Vec2& point);
    void CreateStagePath(int level);
    // The player's figure: body, head and gun in its hands; the gun's icon on the bottom bar.
    engine::Sprite* pHead = nullptr;
    engine::Sprite* pBody = nullptr;
    engine::Sprite* pGun = nullptr;
    engine::Sprite* pGunIcon = nullptr;
    // The three bomb slots of the bottom bar: icon, cool-down cover and charges.
    engine::Sprite* pBomb1Icon = nullptr;
    engine::Sprite* pBomb1Cover = nullptr;
    engine::LabelAtlas* pBomb1Count = nullptr;
    engine::Sprite* pBomb2Icon = nullptr;
    engine::Sprite* pBomb2Cover = nullptr;
    engine::LabelAtlas* pBomb2Count = nullptr;
    engine::Sprite* pBomb3Icon = nullptr;
    engine::Sprite* pBomb3Cover = nullptr;
    engine::LabelAtlas* pBomb3Count = nullptr;
    // The cells of the post the enemies walk to, the level's paths, and the paths the spawners use.
    std::vector<std::string> arrTargets;
    std::vector<std::string> arrPath1, arrPath2, arrPath3, arrPath4, arrPath5;
    std::vector<std::vector<std::string>*> arrSpawnPaths;

private:
    // The bottom bar: the gun arrows and the three bomb slots with their charges.
    void buildBottomBar();
    // The player's post: the wall, the figure with its gun and head, and the gun's icon.
    void buildPost();

public:
    // ---- a keyboard's play keys and the wheel: battle/GameKeys.cpp -----------------------
    // 1, 2, 3 use the skills as their buttons do (the fireball then aims where the mouse goes
    // down); Q and E, and the wheel, step through the carried guns as the arrows do.
    bool keyPressed(char key) override;
    bool wheelMoved(int notches) override;

    // ---- the revive and its protection of the post: battle/GameRevive.cpp ----------------
    // A paid revive: full health, the battle goes on, the post protected.
    void fuhuoSuccess(engine::Ref* sender);
    bool postShielded() const { return fShieldTime > 0; }
    // Starts the protection: the glow and its countdown on the post, the attackers stunned.
    void shieldPost();
    // Counts the protection down; when it runs out the glow goes and the attackers wake.
    void tickShield(float dt);
    // Seconds the post still takes no damage after a revive; the enemies that stood at the wall
    // when it was paid are stunned for as long.
    float fShieldTime = 0;
    static constexpr float kReviveShieldSeconds = 3.0f;

    // ---- the first battle's tutorial: battle/GameTeach.cpp -------------------------------
    void ShowTeach();
    void teachCallback1();
    void teachCallback2();
    // The fireball lesson is on: the hand points at the fireball's button.
    bool bTeachFireball = false;

private:
    // Shows a tutorial picture in place of the previous one.
    void showTeachPicture(const char* frame, const engine::Vec2& at);

public:
    // ---- the carried guns, switching and the trial purchase: weapons/GameGuns.cpp ----------
    void ChangeGun();
    void menuCallback(engine::Ref* sender);
    void trybuySuccess(engine::Ref* sender);
    void trybuyFail(engine::Ref* sender);
    // Gun id of a shop id (the gun shop and the settings count guns their own way).
    static int gunIdOfShopId(int shopId);
    int iGunSlot = 0;   // the carried slot in hand
    int iGunCount = 0;  // the carried guns

private:
    // Reads the carried slots 1..3 from the settings and counts the guns.
    void loadCarriedGuns();

public:
    // ---- a dropped gun and its trial: weapons/GameGunDrop.cpp ----------------------------
    // After a kill: may drop a gun for a short trial.
    void getGunFromNpc(Person* enemy);
    // The dropped gun arrives in the player's hands.
    void CallBackGunFromNpc();
    int iDroppedGun = 0;
    bool bGunDropped = false;
    float fDropTimer = 0;    // the trial's seconds left (the fire tick counts them down)
    int iSavedClipCost = 0;  // the gold per magazine of the gun on trial, free while it lasts

    // ---- aiming and firing, the fire cadence: weapons/GameFiring.cpp --------------------
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // A finger the system takes away (a call, a dialog) stops asking for shots and launches nothing.
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    // A press at `t` on one of the three slot buttons uses its skill when it is ready; false
    // when `t` is on none of them.
    bool useSkillAt(const engine::Vec2& t);
    static float Angle(const engine::Vec2& from, const engine::Vec2& to);
    void moveGun();
    // Takes the firing profile of the gun in hand: magazine, reload, interval, gold per magazine.
    void ChangeGunData();
    void tickFire(float dt);
    // The rising "-N" of the gold a magazine cost, added to the one still showing.
    void showGoldCost(int cost);
    int iClipSize = 3;
    int iClipLeft = 0;
    int iCombo = 0;  // kills since the finger last went down or up, for the burst banner
    int iClipCost = 0;
    float fReloadTime = 0, fFireInterval = 0;
    float fReloadTimer = 0, fShotTimer = 0;
    int iShownCost = 0;     // the gold the rising cost label adds up
    int iShownCostGun = 0;  // the gun whose magazines it counts
    bool bFiring = false;

private:
    // Aims the arm at `target` (battle-layer point).
    void aimAt(const engine::Vec2& target);
    // The muzzle point for a sideways offset s and reach r along an arm rotation (degrees).
    engine::Vec2 muzzlePoint(float s, float r, float rotation) const;

public:
    // ---- bullets and blasts: weapons/GameBullets.cpp ------------------------------------
    void createSpriteWithBullet1();
    void createSpriteWithBullet2();
    void createSpriteWithBullet3();
    void createSpriteWithBullet4();
    void createSpriteWithBullet5();
    void createSpriteWithBullet6();
    void createSpriteWithBullet7();
    void createSpriteWithBullet8();
    void createSpriteWithBullet9();
    void createSpriteWithBullet10();
    void createSpriteWithBullet17(Person* rocket);
    void createSpriteWithBullet18(Person* bolt);
    void createSpriteWithBullet80();
    void createSpriteWithBullet90();
    void createSpriteWithBullet100();
    void createSpriteWithBomb(Person* enemy);
    void deleteSpriteWithBullet() { pBeam = nullptr; }
    // The flame or the green beam while it streams from the muzzle (no gun switch meanwhile).
    Person* pBeam = nullptr;

private:
    // One projectile of gun kind `kind` along `rotation`; returns it (already in the world).
    Person* shoot(int kind, float rotation, float spriteRotation);
    // A fixed blast of `kind` at `at`: a sensor or solid circle that lives `life` seconds.
    Person* blast(int kind, const engine::Vec2& at, float damage, float life, float radius, bool sensor,
                  const char* endEffect, const char* sound);

public:
    // ---- bomb slots and skills: weapons/GameSkills.cpp ----------------------------------
    // (Re)start the ready / cool-down cycle of slot 1, 2 and 3.
    void setBombCD() { setUpSlot(1); }
    void setBomb2CD() { setUpSlot(2); }
    void setBomb3CD() { setUpSlot(3); }
    void BombCDCallBack() { slotReady(1); }
    void Bomb2CDCallBack() { slotReady(2); }
    void Bomb3CDCallBack() { slotReady(3); }
    void createSpriteWithMagic1();
    void Enter_bomb(engine::Node* bomb);
    void createSpriteWithMagic2();
    void Enter_bomb2(engine::Node* fireball);
    void Enter_bomb2Back(engine::Node* fireball);
    void createSpriteWithMagic3();
    bool bBomb1Ready = false, bBomb2Ready = false, bBomb3Ready = false;
    int iFireballs = 0;  // fireballs of the current cast so far
    engine::Sprite* pMagicMarker = nullptr;
    bool bAimFireball = false;
    bool bAimByKey = false;  // the fireball being aimed was started from the keyboard

private:
    // Spends one charge of item k for the slot's skill and redraws the slot's label.
    void spendCharge(int item, engine::LabelAtlas* label);
    // Shakes the battle layer with the given rotations and vertical moves, each in 1/30 s.
    void shake(std::initializer_list<float> angles, std::initializer_list<float> moves);
    void setUpSlot(int slot);
    void slotReady(int slot);

public:
    // ---- enemies and waves: enemies/GameWaves.cpp ---------------------------------------
    void tickNpc1(float dt);
    void tickNpc2(float dt);
    void tickNpc3(float dt);
    void tickNpc4(float dt);
    void tickNpc5(float dt);
    void CreateStageNpc(std::vector<std::string>& path);
    void NpcDead(Person* enemy);
    Person* createSpriteWithNpc1();
    Person* createSpriteWithNpc2();
    Person* createSpriteWithNpc3();
    Person* createSpriteWithNpc4();
    Person* createSpriteWithNpc5();
    Person* createSpriteWithNpc6();
    Person* createSpriteWithNpc7();
    Person* createSpriteWithNpc8();
    Person* createSpriteWithNpc11();
    Person* createSpriteWithNpc12();
    Person* createSpriteWithNpc13();
    Person* createSpriteWithNpc14();
    Person* createSpriteWithNpc15();
    bool bFinalSpawned = false;  // the last spawn of a level that has one (a scene's last level, level 2) came

private:
    // One spawner tick: k is 1..5; reschedules itself after every spawn.
    void tickSpawner(int k, float dt);
    // Builds an enemy of the roster table's row for creator `creator`.
    Person* createEnemy(int creator);
    // The hidden health bar above a unit's box, and its enemy body.
    void attachHealthBar(Person* unit);
    void attachEnemyBody(Person* unit, float halfW, float halfH);
    // Gives a new unit its path to a random target cell of the post and starts its walk.
    void placeOnPath(Person* unit, const std::vector<std::string>& path);
    // Picks the type of the next spawn for this level (reseeding per the level's rules).
    Person* createLevelEnemy();

public:
    // ---- the boss: enemies/GameBoss.cpp (its own moves: enemies/PersonBoss.cpp) ---------
    Person* createSpriteWithNpcBoss();
    // Summons one wave of minions, one on every path of the level.
    void BossAttack(Person* boss);
    void CreateBossNpc(std::vector<std::string>& path, bool strong);
    // Every step: the HUD's boss bar follows the boss's health and goes with the boss.
    void tickBossBar();
    // The boss while it lives (its bar on the HUD follows its health).
    engine::RefPtr<Person> pBoss;
};
