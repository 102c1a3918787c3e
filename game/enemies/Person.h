// The moving unit of the battle: every enemy, the boss and every shot of the player's guns,
// bombs and skills is a Person with a Box2D body. The body's user data is the Person and the
// Person's node user data is the body, so each reaches the other.
//
// A unit walks its grid path cell by cell (FollowPath), attacks the player at the post when the
// path runs out, is hurt, healed, frozen and killed through the physics world's contact rules,
// and leaves play through the world's removal queue (kStateOutOfPlay), which ends in adminDisappear.
// The codes of iKind, iState, iNpcType and iGunKind are named in enemies/UnitCodes.h.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"

class b2Body;
class Game;

class Person : public engine::Sprite {
public:
    // Tags of the boss's pieces that strike or glow.
    static constexpr int kLeftHandTag = 111;
    static constexpr int kRightHandTag = 112;
    static constexpr int kTailTag = 222;
    static constexpr int kRuneTag = 333;
    // Tags of the tint flashes a hit or a heal starts: the next one restarts the flash.
    static constexpr int kWoundFlashTag = 401;
    static constexpr int kHealFlashTag = 402;

    static Person* create();
    ~Person() override;

    // ---- fields, with their defaults ----------------------------------------------------
    std::vector<std::string> arrPath;  // remaining waypoints "{row,col}", front first
    int iKind = -1;                    // kKindEnemy (and the boss) or kKindShot
    int iState = -1;                   // kStateOutOfPlay once out of play
    int iRow = 0;
    int iCol = 0;
    int iBossMoves = 0;
    float fMaxHP = 0;
    float fHP = 0;
    float fAttack = 0;
    int iGunKind = 0;               // shot kind (kShot...); 0 for enemies
    int iNpcType = 0;               // enemy type 1..8, 11..15; the boss isBossType
    int iHealState = 0;             // type 11 shield: 0 ready, 1 up, 2 cooling
    int iPhaseState = 0;            // type 13 phase-out: 0 ready, 1 out, 2 cooling
    int iHitGun = 0;                // kind of the last continuous shot that hurt it
    int iColorType = 0;             // 0 normal, 1 red (fast), 2 green (slow)
    int iGoldRate = 1;              // multiplier of the gold paid on death
    bool bDone = false;             // leave play at the next physics step
    bool bIced = false;             // new walk steps take three times as long
    bool bStunned = false;          // held still at the wall by a revive's protection of the post
    float fWidth = 0, fHeight = 0;  // nominal box in points
    float fAttackInterval = 1.0f;
    float fMoveTime = 1.0f;   // seconds per cell
    float fSpeedRate = 1.0f;  // divides fMoveTime and fAttackInterval (type 14 rage)
    float fStopTicks = 0;     // type 14 stun counter in physics steps
    float fIceTime = 0;       // projectile: seconds an ice hit slows an enemy
    Game* pGame = nullptr;
    engine::Sprite* pHpBar = nullptr;
    // The running walk or attack loop, held so that stopping it is safe even after it ended.
    engine::RefPtr<engine::Action> pLoopAction;
    engine::Vec2 hitPoint;
    const char* szMoveU = nullptr;
    const char* szMoveD = nullptr;
    const char* szMoveR = nullptr;
    const char* szAttackD = nullptr;
    const char* szAttackR = nullptr;
    const char* szDead = nullptr;

    // ---- model, movement and state ------------------------------------------------------
    // Rolls the red / green colour variant (types 1 to 7).
    void randomData();
    // One walk step, or the attack when the path is empty.
    void FollowPath();
    // After `delay` seconds: MoveCallBack (a projectile's lifetime).
    void startMove(float delay);
    void MoveCallBack();
    void updateHpSprite();
    void IceCallBack();
    // Ends a stun: resumes the unit's actions and callbacks.
    void laterflush_stop(float);
    // Final removal from the scene.
    void DisappearCallBack();

    // ---- combat and damage --------------------------------------------------------------
    void Attack();
    void CallBack_Attack();
    void adminSubBlood();
    void adminAddBlood();
    // The blood effect at hitPoint, and the extra effect of the last beam kind. A beam hurts on
    // every step of contact: its wounds (`byBeam`) play one blood and one extra effect at a time,
    // and a wound while they play adds none, so the effects loop at the enemy while the beam holds
    // instead of piling up a copy a step.
    void adminWound(bool byBeam = false);
    void adminIce(float seconds);
    void startMagic(int kind);
    void adminDisappear();
    void adminGoldScore(int gold);
    void WoundCallBack() {}
    void AddBloodCallBack();
    void MagicCallBack() { iHealState += 1; }
    void MagicCDCallBack() { iHealState = 0; }
    void Magic3CallBack();
    void Magic3CDCallBack() { iPhaseState = 0; }

    // ---- the boss -----------------------------------------------------------------------
    // At every walk step: counts the step, summons every third one, plays the rune.
    void BossAttack();
    // One strike at the post: left hand, right hand or tail.
    void CallBack_BossAttack();
    void CallBack_zuoshouAttack(engine::Node* hand);
    void CallBack_youshouAttack(engine::Node* hand);
    void CallBack_weibaAttack(engine::Node* tail);
    void CallBack_fuwenAttack(engine::Node* rune);
    // The boss's death: its pieces stop, it reddens and fades with them under large clouds.
    void dieAsBoss();

    // The unit's body (its node user data), or nullptr once removed.
    b2Body* body() const { return static_cast<b2Body*>(getUserData()); }

private:
    Person() = default;
    // Stops the running loop and runs `action` as the new one.
    void runLoop(engine::Action* action);
    // The colour of the unit's variant.
    engine::Color3B variantColor() const;
    void showTalk(const char* key, bool& shownFlag);
    // Sets every fixture of the body solid or sensor.
    void setSensor(bool sensor);
    // The strike effect of a heavy hit, on the battle layer just above the unit.
    void showStrike();
    // Damage of one attack on the player through defence, dodge and reflection.
    void hurtPlayer(float attack, bool reflect, bool sound = true);
    // The effects of the beams' wounds, kept to know whether they still play.
    engine::RefPtr<engine::Sprite> beamBlood_;
    engine::RefPtr<engine::Sprite> beamExtra_;
};
