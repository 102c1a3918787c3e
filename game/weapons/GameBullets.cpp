// The battle layer's projectile factories: every shot of the guns, the blasts of the skills and
// of the rocket and the blue bolt, and the bomb a dying type 12 enemy leaves behind. Each is a
// Person of kind 100 with a Box2D body in the battle world.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>

#include "app/GameGlobals.h"
#include "battle/Game.h"
#include "battle/Units.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "physics/BattleWorld.h"
#include "physics/UnitBody.h"
#include "ui/Effect.h"
#include "weapons/GunTable.h"

using namespace engine;

namespace {

// The shot of battle id `kind`; an unknown kind shoots the pistol's.
const ShotProfile& profileOf(int kind) {
    // The result refers into the gun's row, not to a copy. The pistol's row must exist, since the
    // fallback is used without a check.
    const GunDef* gun = gunByBattleId(kind);
    return (gun ? gun : gunByBattleId(kShotPistol))->shot;
}

// A shot's body at a battle-layer point.
b2Body* projectileBody(b2World* world, Person* owner, const Vec2& at, float angle, const b2Shape& shape, bool sensor,
                       const UnitFixture& fixture = kShotFixture) {
    // Layer points become metres here; the shape's sizes are handed on unchanged, so callers give
    // them in metres already. A sensor reports contacts without pushing bodies.
    return attachUnitBody(world, owner, {at.x / kPointsPerMetre, at.y / kPointsPerMetre}, angle, shape, fixture,
                          sensor);
}

}  // namespace

// Finds a point `r` along the barrel and `s` to its right, counted from the arm's position. Sprite
// rotation runs clockwise and the maths counter-clockwise, hence the minus signs. At rotation 0
// the point is (x + r, y - s); at -90, barrel straight up, it is (x + s, y + r).
Vec2 Game::muzzlePoint(float s, float r, float rotation) const {
    const double a = degreesToRadians(static_cast<double>(-rotation)),
                 b = degreesToRadians(static_cast<double>(-rotation - 90));
    const Vec2 p = pBody->getPosition();
    return {static_cast<float>(p.x + s * std::cos(b) + r * std::cos(a)),
            static_cast<float>(p.y + s * std::sin(b) + r * std::sin(a))};
}

// Builds one shot from the profile of `kind`: the sprite, its flash, then the body. `rotation`
// decides the starting point and the flight, while `spriteRotation` turns only the picture, so a
// fan can spread its shots without turning the sprites.
Person* Game::shoot(int kind, float rotation, float spriteRotation) {
    const ShotProfile& profile = profileOf(kind);
    const float a = static_cast<float>(degreesToRadians(static_cast<double>(-rotation)));
    const Vec2 at = muzzlePoint(profile.s, profile.r, rotation);

    Person* shot = Person::create();
    if (profile.frame) shot->setDisplayFrame(SpriteFrameCache::getInstance().spriteFrameByName(profile.frame));
    shot->pGame = this;
    shot->iKind = kKindShot;
    shot->fAttack = profile.damage;
    // Records the gun in hand, not `kind`. The two agree when tickFire calls, as it picks the
    // factory by iGunID; blast stores its own kind instead.
    shot->iGunKind = iGunID;
    shot->szDead = profile.endEffect;
    shot->setRotation(spriteRotation);
    shot->setAnchorPoint(profile.anchor);
    shot->setPosition(at);
    addChild(shot, kShotZ);
    if (profile.animPattern)
        shot->runAction(RepeatForever::create(Animate::create(
            AnimationCache::getInstance().framePattern(profile.animPattern, profile.animFrames, profile.animDelay))));
    shot->startMove(profile.life);

    if (profile.flashPattern) {
        // A child of the arm, so flashAt is a point in the arm's space and the flash turns with
        // the aim.
        Effect* flash = Effect::create();
        flash->setPosition(profile.flashAt);
        pBody->addChild(flash);
        flash->playThenRemove({Animate::create(
            AnimationCache::getInstance().framePattern(profile.flashPattern, profile.flashFrames, 1.0f / 24))});
    }

    b2Body* body;
    if (profile.circle) {
        b2CircleShape circle;
        circle.m_radius = profile.radius;
        body = projectileBody(pWorld->world(), shot, at, a, circle, profile.sensor);
    } else {
        b2PolygonShape box;
        // SetAsBox takes half sizes: `radius` serves as half the width here, so a radius of 1 and
        // a halfHeight of 0.5 make a box of 2 by 1 metres.
        box.SetAsBox(profile.radius, profile.halfHeight);
        body = projectileBody(pWorld->world(), shot, at, a, box, profile.sensor);
    }
    // The flight follows the same angle that placed the muzzle: at rotation -90, `a` is 90 degrees
    // and the velocity is (0, speed). A speed of 0 leaves the body without a push.
    if (profile.speed > 0) body->SetLinearVelocity({profile.speed * std::cos(a), profile.speed * std::sin(a)});
    return shot;
}

void Game::createSpriteWithBullet1() {
    shoot(1, pBody->getRotation(), pBody->getRotation());
    // Unlike the profile, the sound has no fallback, so the gun table must hold a row for this id;
    // the same goes for the factories below.
    AudioEngine::getInstance().playEffect(gunByBattleId(1)->sound);
}
void Game::createSpriteWithBullet2() {
    shoot(2, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(gunByBattleId(2)->sound);
}
void Game::createSpriteWithBullet3() {
    shoot(3, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(gunByBattleId(3)->sound);
}

// One trigger pull makes three shots but one sound. Each disc also starts from its own muzzle
// point, because shoot works that out from the turned angle.
void Game::createSpriteWithBullet4() {
    const float rho = pBody->getRotation();
    // Three discs along rho, rho - 30 and rho + 30; the sprites, which show nothing, keep rho.
    for (float turn : {0.0f, -30.0f, 30.0f}) shoot(4, rho + turn, rho);
    AudioEngine::getInstance().playEffect(gunByBattleId(4)->sound);
}

void Game::createSpriteWithBullet5() {
    const float rho = pBody->getRotation();
    // Here the sprites turn with their flight: with the arm at -90 the three go along -90, -105
    // and -75.
    for (float turn : {0.0f, -15.0f, 15.0f}) shoot(5, rho + turn, rho + turn);
    AudioEngine::getInstance().playEffect(gunByBattleId(5)->sound);
}

void Game::createSpriteWithBullet6() {
    Person* flame = shoot(6, pBody->getRotation(), pBody->getRotation());
    // Without the particle file the flame still burns as a shot, just without its fire. The fire
    // is the shot's child, so it follows when moveGun shifts the flame.
    if (ParticleSystem* fire = ParticleSystem::create("fireGun.plist")) {
        fire->setRotation(90);
        fire->setAnchorPoint({1.0f, 0.5f});
        fire->setPosition(-100, 0);
        fire->setAutoRemoveOnFinish(true);
        flame->addChild(fire);
    }
    // Kept so that moveGun can hold the flame at the muzzle while the arm turns.
    pBeam = flame;
    AudioEngine::getInstance().playEffect(gunByBattleId(6)->sound);
}

void Game::createSpriteWithBullet7() {
    shoot(7, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(gunByBattleId(7)->sound);
}
void Game::createSpriteWithBullet8() {
    shoot(8, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(gunByBattleId(8)->sound);
}

void Game::createSpriteWithBullet9() {
    pBeam = shoot(9, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(gunByBattleId(9)->sound);
}

void Game::createSpriteWithBullet10() {
    shoot(10, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(gunByBattleId(10)->sound);
}

// The common path of the blasts, which stand where they are put: no picture of their own, no flash
// and no velocity, just a circle of `radius` metres living `life` seconds. Unlike shoot it takes
// its numbers from the caller, not the gun table. A null `sound` plays nothing.
Person* Game::blast(int kind, const Vec2& at, float damage, float life, float radius, bool sensor,
                    const char* endEffect, const char* sound) {
    Person* b = Person::create();
    b->pGame = this;
    b->iKind = kKindShot;
    b->fAttack = damage;
    b->iGunKind = kind;
    b->szDead = endEffect;
    b->setPosition(at);
    addChild(b, kShotZ);
    b->startMove(life);
    b2CircleShape circle;
    circle.m_radius = radius;
    // The enemy's bomb gets its own fixture; the other kinds share that of the shots.
    projectileBody(pWorld->world(), b, at, 0, circle, sensor,
                   kind == kShotEnemyBomb ? kEnemyBombFixture : kShotFixture);
    if (sound) AudioEngine::getInstance().playEffect(sound);
    return b;
}

// The blast takes over the rocket's place and damage, so the rocket must still exist when this is
// called.
void Game::createSpriteWithBullet17(Person* rocket) {
    blast(kShotBlast, rocket->getPosition(), rocket->fAttack, 0.1f, 2.5f, true, "effect_huojianbomb",
          "music/mu_bomb.mp3");
}

// Solid, not a sensor, so it can push bodies for its 1.5 seconds. Its five frames of 1/24 s take
// about 0.21 s and loop about seven times in that span.
void Game::createSpriteWithBullet18(Person* bolt) {
    Person* burst =
        blast(kShotBoltBurst, bolt->getPosition(), bolt->fAttack, 1.5f, 3.125f, false, nullptr, "music/mu_bomb.mp3");
    burst->runAction(RepeatForever::create(
        Animate::create(AnimationCache::getInstance().framePattern("dw000%d.png", 5, 1.0f / 24))));
}

void Game::createSpriteWithBullet80() {
    const Size win = Director::getInstance().getWinSize();
    // Centred on the window with a 15 metre radius; arrMagic[1] scales the damage, 3 giving 150.
    blast(kShotBlast, {win.width / 2, win.height / 2}, static_cast<float>(arrMagic[1] * 50), 0.1f, 15.0f, true,
          "effect_bomb2", "music/mu_magic1.mp3");
}

void Game::createSpriteWithBullet90() {
    // Releasing the aim hides the marker but keeps it, so its position can still be read here.
    // Without a marker the blast falls on (480, 320). With arrMagic[0] at 3 the damage is 75.
    const Vec2 at = pMagicMarker ? pMagicMarker->getPosition() : Vec2(480, 320);
    blast(kShotBlast, at, static_cast<float>(arrMagic[0] * 25), 0.1f, 2.5f, true, "effect_bomb", "music/mu_magic2.mp3");
}

// Deals no damage. arrMagic[2] counts as seconds twice: it is how long the ice field lives and the
// fIceTime it carries, so 3 gives 3 seconds for both.
void Game::createSpriteWithBullet100() {
    Person* ice =
        blast(kShotIce, {480, 320}, 0, static_cast<float>(arrMagic[2]), 15.0f, true, nullptr, "music/mu_magic3.mp3");
    ice->fIceTime = static_cast<float>(arrMagic[2]);
}

void Game::createSpriteWithBomb(Person* enemy) {
    // Raised by half the enemy's height: at y 100 with fHeight 80 the bomb goes off at y 140.
    blast(kShotEnemyBomb, {enemy->getPositionX(), enemy->getPositionY() + enemy->fHeight * 0.5f}, 100, 0.1f, 3.125f,
          true, "npc12_boom", nullptr);
}
