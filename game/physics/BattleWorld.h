// The battle's physics world and the place where hits are decided.
//
// Gravity-free Box2D world; 32 points are 1 metre and a body angle is the sprite rotation times
// -pi/180. Box2D reports touching fixtures here (BeginContact, PreSolve) and the game's contact
// rules apply: a shot that touches an enemy wounds, heals or freezes it and, for the stopping
// kinds, is used up; a stopping shot that touches an obstacle is used up. No body is destroyed
// inside a callback: units that leave play go to the removal queue, emptied at the end of Step.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/base/Ref.h"

class Person;
struct WorldStepSettings;

// Takes no action when Box2D destroys fixtures or joints with their bodies.
class DestructionListener : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture*) override {}
};

class BattleWorld : public b2ContactListener {
public:
    explicit BattleWorld(const b2Vec2& gravity);
    ~BattleWorld() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}
    // One frame of physics and bookkeeping: step, keep bodies and sprites together, the win test,
    // then the removal queue.
    virtual void Step(WorldStepSettings* settings);

    b2World* world() const { return world_.get(); }
    // Units waiting for removal at the end of this step (for tests).
    const std::vector<engine::RefPtr<Person>>& removalQueue() const { return removals_; }

    // Stopping kinds disappear at the first thing they touch.
    static bool isStoppingKind(int gunKind);
    // Beam kinds pass through everything and hurt on every step of contact.
    static bool isBeamKind(int gunKind);

private:
    // Makes a shot invisible, takes it out of play and queues it.
    void takeOut(Person* shot);
    // Takes an enemy out of play and queues it.
    void kill(Person* enemy);
    // A shot on an enemy whose shield is up heals it by the shot's damage.
    void heal(Person* shot, Person* enemy);
    // The one way a shot hurts: the wound, the damage, then the enemy's blood or its death.
    void hurt(Person* shot, Person* enemy);
    // `points`: the contact manifold's point count (0 for a sensor contact).
    void shotHitsEnemy(Person* shot, Person* enemy, const b2WorldManifold& manifold, int32 points);

    std::unique_ptr<b2World> world_;
    DestructionListener destructionListener_;
    std::vector<engine::RefPtr<Person>> removals_;
};
