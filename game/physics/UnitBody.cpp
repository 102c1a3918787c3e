/*
 * Turns a unit's shape and fixture values into a Box2D body in one call; body and unit then refer
 * to each other through plain pointers.
 */
#include "physics/UnitBody.h"

#include "enemies/Person.h"

b2Body* attachUnitBody(b2World* world, Person* owner, const b2Vec2& position, float angle, const b2Shape& shape,
                       const UnitFixture& fixture, bool sensor) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    def.angle = angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    // Box2D forbids this while the world is locked, so contact callbacks must not come here.
    b2Body* body = world->CreateBody(&def);
    b2FixtureDef f;
    f.shape = &shape;
    f.density = fixture.density;
    f.friction = 0;
    f.restitution = fixture.restitution;
    f.isSensor = sensor;
    f.filter.categoryBits = fixture.category;
    f.filter.maskBits = fixture.mask;
    f.filter.groupIndex = fixture.group;
    // Box2D clones the shape, so the caller's may be a local.
    body->CreateFixture(&f);
    owner->setUserData(body);
    return body;
}
