// The one way a unit (Person) gets its Box2D body: a dynamic body whose user data is the unit,
// with one frictionless fixture, and the unit's node user data pointing back at the body.
#pragma once

#include <box2d/box2d.h>

class Person;

// How a unit's fixture weighs, bounces and which others it may touch.
struct UnitFixture {
    float density;
    float restitution;
    uint16 category;
    uint16 mask;
    int16 group;
};

// Enemies: heavy and bouncing; a shared negative group, so they never collide with one another.
inline constexpr UnitFixture kEnemyFixture{
    .density = 10000, .restitution = 1, .category = 0x0001, .mask = 0xFFFF, .group = -1};
// The player's shots and blasts: they touch enemies and scenery, never one another.
inline constexpr UnitFixture kShotFixture{
    .density = 10, .restitution = 0, .category = 0x0002, .mask = 0xFFFD, .group = 0};
// An enemy's bomb: a shot that touches everything.
inline constexpr UnitFixture kEnemyBombFixture{
    .density = 10, .restitution = 0, .category = 0x0001, .mask = 0xFFFF, .group = 0};

// Creates `owner`'s body at `position` (metres) turned by `angle` (radians) with one fixture of
// `shape`, solid or a sensor, and links body and unit both ways.
b2Body* attachUnitBody(b2World* world, Person* owner, const b2Vec2& position, float angle, const b2Shape& shape,
                       const UnitFixture& fixture, bool sensor);
