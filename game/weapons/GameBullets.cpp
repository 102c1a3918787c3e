// The battle layer's projectile factories: every shot of the guns, the blasts of the skills and
// of the rocket and the blue bolt, and the bomb a dying type 12 enemy leaves behind. Each is a
// Person of kind 100 with a Box2D body in the battle world.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>

#include "app/GameGlobals.h"
#include "battle/Effect.h"
#include "battle/Game.h"
#include "enemies/Person.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "physics/Test.h"

using namespace engine;

namespace {

constexpr float kPtm = 32.0f;

// How one gun's shot looks, flies and ends.
struct ShotProfile {
    const char* frame;        // picture, or null for an empty sprite
    const char* animPattern;  // picture animation played forever, or null
    int animFrames;
    float animDelay;
    float s, r;               // muzzle offset and reach
    float damage;
    float life;
    bool circle;
    float radius;             // circle radius, or box half-width (metres)
    float halfHeight;         // box half-height (metres)
    bool sensor;
    float speed;              // metres per second; 0 = does not fly
    const char* endEffect;
    const char* flashPattern;
    int flashFrames;
    Vec2 flashAt;
    const char* sound;
    Vec2 anchor;
};

const ShotProfile& profileOf(int kind) {
    static const ShotProfile profiles[11] = {
        {},
        {"zidan.png", nullptr, 0, 0, 8, 100, 100, 1.0f, true, 0.25f, 0, false, 80, "effect_boom1", "qiangxiaoguo%d.png", 2,
         {90, 12}, "music/mu_gun1.mp3", {0.7f, 0.5f}},
        {"akzidan.png", nullptr, 0, 0, 0, 110, 150, 2.0f, true, 0.25f, 0, false, 90, "effect_boom1", "akxiaoguo%d.png", 2,
         {120, 22}, "music/mu_gun1.mp3", {0.7f, 0.5f}},
        {"jiatelinzidan.png", nullptr, 0, 0, 12, 115, 150, 2.0f, true, 0.5f, 0, false, 100, "effect_boom1",
         "akxiaoguo%d.png", 2, {120, 11}, "music/mu_gun1.mp3", {0.7f, 0.5f}},
        {nullptr, nullptr, 0, 0, 8, 70, 250, 0.25f, true, 1.5625f, 0, true, 40, "effect_boom", nullptr, 0, {},
         "music/mu_gun4.mp3", {0.7f, 0.5f}},
        {"jiantou.png", nullptr, 0, 0, 10, 70, 500, 3.0f, true, 0.25f, 0, false, 30, "effect_boom", nullptr, 0, {},
         "music/mu_gun5.mp3", {0.7f, 0.5f}},
        {nullptr, nullptr, 0, 0, 16, 195, 70, 2.5f, false, 3.125f, 0.9375f, false, 0, nullptr, nullptr, 0, {},
         "music/mu_gun6.mp3", {0.5f, 0.5f}},
        {"huojianzidan.png", nullptr, 0, 0, 14, 90, 800, 5.0f, true, 0.46875f, 0, false, 30, nullptr,
         "huojianxiaoguo%d.png", 4, {110, 8}, "music/mu_gun7.mp3", {0.6f, 0.5f}},
        {"jiguangzidan.png", nullptr, 0, 0, 8, 90, 100, 0.5f, false, 2.046875f, 0.265625f, false, 150, "effect_boom8",
         "nengliangxiaoguo%d.png", 4, {90, 10}, "music/mu_gun8.mp3", {0.5f, 0.5f}},
        {"lvguangzidan_001.png", "lvguangzidan_00%d.png", 3, 1.0f / 12, 8, 430, 90, 1.5f, false, 12.5f, 5.0f, false, 0,
         nullptr, nullptr, 0, {}, "music/mu_gun9.mp3", {0.5f, 0.5f}},
        {"dg0001.png", "dg000%d.png", 5, 1.0f / 24, 4, 100, 80, 2.0f, false, 0.625f, 0.625f, false, 50, "effect_boom10",
         "kaiqiang000%d.png", 5, {105, 14}, "music/mu_gun8.mp3", {0.5f, 0.5f}},
    };
    return profiles[kind >= 1 && kind <= 10 ? kind : 1];
}


// The common projectile body: dynamic, density 10, no friction or bounce, the player's filter.
b2Body* projectileBody(b2World* world, Person* owner, const Vec2& at, float angle, const b2Shape& shape, bool sensor,
                       bool enemyFilter = false) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x / kPtm, at.y / kPtm);
    def.angle = angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    b2Body* body = world->CreateBody(&def);
    b2FixtureDef f;
    f.shape = &shape;
    f.density = 10;
    f.friction = 0;
    f.restitution = 0;
    f.isSensor = sensor;
    f.filter.categoryBits = enemyFilter ? 0x0001 : 0x0002;
    f.filter.maskBits = enemyFilter ? 0xFFFF : 0xFFFD;
    f.filter.groupIndex = 0;
    body->CreateFixture(&f);
    owner->setUserData(body);
    return body;
}

}  // namespace

Vec2 Game::muzzlePoint(float s, float r, float rotation) const {
    const double a = -rotation * M_PI / 180.0, b = (-rotation - 90) * M_PI / 180.0;
    const Vec2 p = pBody->getPosition();
    return {static_cast<float>(p.x + s * std::cos(b) + r * std::cos(a)), static_cast<float>(p.y + s * std::sin(b) + r * std::sin(a))};
}

Person* Game::shoot(int kind, float rotation, float spriteRotation) {
    const ShotProfile& profile = profileOf(kind);
    const float a = static_cast<float>(-rotation * M_PI / 180.0);
    const Vec2 at = muzzlePoint(profile.s, profile.r, rotation);

    Person* shot = Person::create();
    if (profile.frame) shot->setDisplayFrame(SpriteFrameCache::getInstance().spriteFrameByName(profile.frame));
    shot->pGame = this;
    shot->iKind = 100;
    shot->fAttack = profile.damage;
    shot->iGunKind = iGunID;
    shot->szDead = profile.endEffect;
    shot->setRotation(spriteRotation);
    shot->setAnchorPoint(profile.anchor);
    shot->setPosition(at);
    addChild(shot, 100000);
    if (profile.animPattern)
        shot->runAction(RepeatForever::create(Animate::create(Animation::createWithFramePattern(profile.animPattern, profile.animFrames, profile.animDelay))));
    shot->startMove(profile.life);

    if (profile.flashPattern) {
        Effect* flash = Effect::create();
        flash->setPosition(profile.flashAt);
        pBody->addChild(flash);
        flash->runAction(Sequence::create({Animate::create(Animation::createWithFramePattern(profile.flashPattern, profile.flashFrames, 1.0f / 24)),
                                           CallFunc::create([flash] { flash->CallBack_Effect(); })}));
    }

    b2Body* body;
    if (profile.circle) {
        b2CircleShape circle;
        circle.m_radius = profile.radius;
        body = projectileBody(pWorld->world(), shot, at, a, circle, profile.sensor);
    } else {
        b2PolygonShape box;
        box.SetAsBox(profile.radius, profile.halfHeight);
        body = projectileBody(pWorld->world(), shot, at, a, box, profile.sensor);
    }
    if (profile.speed > 0) body->SetLinearVelocity({profile.speed * std::cos(a), profile.speed * std::sin(a)});
    return shot;
}

void Game::createSpriteWithBullet1() {
    shoot(1, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(profileOf(1).sound);
}
void Game::createSpriteWithBullet2() {
    shoot(2, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(profileOf(2).sound);
}
void Game::createSpriteWithBullet3() {
    shoot(3, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(profileOf(3).sound);
}

void Game::createSpriteWithBullet4() {
    const float rho = pBody->getRotation();
    // Three discs along rho, rho - 30 and rho + 30; the sprites, which show nothing, keep rho.
    for (float turn : {0.0f, -30.0f, 30.0f}) shoot(4, rho + turn, rho);
    AudioEngine::getInstance().playEffect(profileOf(4).sound);
}

void Game::createSpriteWithBullet5() {
    const float rho = pBody->getRotation();
    for (float turn : {0.0f, -15.0f, 15.0f}) shoot(5, rho + turn, rho + turn);
    AudioEngine::getInstance().playEffect(profileOf(5).sound);
}

void Game::createSpriteWithBullet6() {
    Person* flame = shoot(6, pBody->getRotation(), pBody->getRotation());
    if (ParticleSystem* fire = ParticleSystem::create("fireGun.plist")) {
        fire->setRotation(90);
        fire->setAnchorPoint({1.0f, 0.5f});
        fire->setPosition(-100, 0);
        fire->setAutoRemoveOnFinish(true);
        flame->addChild(fire);
    }
    pBeam = flame;
    AudioEngine::getInstance().playEffect(profileOf(6).sound);
}

void Game::createSpriteWithBullet7() {
    shoot(7, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(profileOf(7).sound);
}
void Game::createSpriteWithBullet8() {
    shoot(8, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(profileOf(8).sound);
}

void Game::createSpriteWithBullet9() {
    pBeam = shoot(9, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(profileOf(9).sound);
}

void Game::createSpriteWithBullet10() {
    shoot(10, pBody->getRotation(), pBody->getRotation());
    AudioEngine::getInstance().playEffect(profileOf(10).sound);
}

Person* Game::blast(int kind, const Vec2& at, float damage, float life, float radius, bool sensor, const char* endEffect,
                    const char* sound) {
    Person* b = Person::create();
    b->pGame = this;
    b->iKind = 100;
    b->fAttack = damage;
    b->iGunKind = kind;
    b->szDead = endEffect;
    b->setPosition(at);
    addChild(b, 100000);
    b->startMove(life);
    b2CircleShape circle;
    circle.m_radius = radius;
    projectileBody(pWorld->world(), b, at, 0, circle, sensor, kind == 120);
    if (sound) AudioEngine::getInstance().playEffect(sound);
    return b;
}

void Game::createSpriteWithBullet17(Person* rocket) {
    blast(80, rocket->getPosition(), rocket->fAttack, 0.1f, 2.5f, true, "effect_huojianbomb", "music/mu_bomb.mp3");
}

void Game::createSpriteWithBullet18(Person* bolt) {
    Person* burst = blast(18, bolt->getPosition(), bolt->fAttack, 1.5f, 3.125f, false, nullptr, "music/mu_bomb.mp3");
    burst->runAction(RepeatForever::create(Animate::create(Animation::createWithFramePattern("dw000%d.png", 5, 1.0f / 24))));
}

void Game::createSpriteWithBullet80() {
    const Size win = Director::getInstance().getWinSize();
    blast(80, {win.width / 2, win.height / 2}, static_cast<float>(arrMagic[1] * 50), 0.1f, 15.0f, true, "effect_bomb2",
          "music/mu_magic1.mp3");
}

void Game::createSpriteWithBullet90() {
    const Vec2 at = pMagicMarker ? pMagicMarker->getPosition() : Vec2(480, 320);
    blast(80, at, static_cast<float>(arrMagic[0] * 25), 0.1f, 2.5f, true, "effect_bomb", "music/mu_magic2.mp3");
}

void Game::createSpriteWithBullet100() {
    Person* ice = blast(100, {480, 320}, 0, static_cast<float>(arrMagic[2]), 15.0f, true, nullptr, "music/mu_magic3.mp3");
    ice->fIceTime = static_cast<float>(arrMagic[2]);
}

void Game::createSpriteWithBomb(Person* enemy) {
    blast(120, {enemy->getPositionX(), enemy->getPositionY() + enemy->fHeight * 0.5f}, 100, 0.1f, 3.125f, true,
          "npc12_boom", nullptr);
}
