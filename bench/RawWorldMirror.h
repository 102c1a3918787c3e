// A raw b2World that follows the game's world frame by frame, for the benchmarks that compare a
// frame of the game with Box2D alone doing the same frame's work.
//
// Between frames (untimed) the mirror makes a raw body for every body the game made and puts the
// raw bodies where the game's stand. In the frame (timed) it does what Box2D is asked to do in a
// frame of the battle: one step, then the bodies the game moved by hand after its step (the
// walking enemies and the beams, whose sprites lead) put where the game put them, and the bodies
// the game destroyed in its frame destroyed. The moved bodies are those that the raw step left
// elsewhere than the game's, so the mirror needs no rule of the game to find them. Nothing of the
// game is attached: no user data, and a plain listener that only reads each new contact's
// manifold and counts it.
//
// A game body is known by a number the mirror writes into its first fixture's user data, which the
// game leaves unused; Box2D reuses a destroyed body's memory for the next body, so the address
// alone would mistake a new shot for an old one.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace battlebench {

class RawWorldMirror {
public:
    explicit RawWorldMirror(b2World* game) : game_(game), raw_(std::make_unique<b2World>(game->GetGravity())) {
        raw_->SetContactListener(&listener_);
        raw_->SetAllowSleeping(game->GetAllowSleeping());
        raw_->SetContinuousPhysics(game->GetContinuousPhysics());
        raw_->SetWarmStarting(game->GetWarmStarting());
        follow();
    }

    b2World* raw() const { return raw_.get(); }
    // Contacts that began in the raw world's steps so far.
    long beganContacts() const { return listener_.began; }

    // Makes and destroys raw bodies as the game did since the last call, and puts every raw body
    // where its game body stands, moving as it moves.
    void follow() {
        std::vector<b2Body*> made;
        std::unordered_map<uintptr_t, b2Body*> kept;
        for (b2Body* b = game_->GetBodyList(); b; b = b->GetNext()) {
            const uintptr_t id = idOf(b);
            auto it = id ? bodies_.find(id) : bodies_.end();
            if (it == bodies_.end()) {
                made.push_back(b);
                continue;
            }
            kept.emplace(id, it->second);
            match(it->second, b);
        }
        for (auto& [id, body] : bodies_)
            if (!kept.count(id)) raw_->DestroyBody(body);
        bodies_ = std::move(kept);
        // Box2D lists the newest body first: make them oldest first, in the order the game made them.
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            const uintptr_t id = nextId_++;
            if (b2Fixture* f = (*it)->GetFixtureList()) f->GetUserData().pointer = id;
            bodies_.emplace(id, copyOf(*it));
        }
    }

    // After the game's frame: where the game's bodies stand at its end, and which it destroyed.
    void notePlacements() {
        placements_.clear();
        gone_.clear();
        std::unordered_map<uintptr_t, bool> seen;
        for (b2Body* b = game_->GetBodyList(); b; b = b->GetNext()) {
            auto it = bodies_.find(idOf(b));
            if (it == bodies_.end()) continue;
            seen.emplace(it->first, true);
            placements_.push_back({it->second, b->GetPosition(), b->GetAngle()});
        }
        for (auto& [id, body] : bodies_)
            if (!seen.count(id)) gone_.push_back(id);
    }

    // The frame's work on the raw world: the step, then every body that the step left elsewhere
    // than the game's frame did put in place (a body already there is left alone, as the game
    // does), then the bodies the game's frame destroyed destroyed. Kept out of line, so that an
    // instruction count can be limited to it (callgrind --toggle-collect).
    [[gnu::noinline]] void stepAndPlace(float timeStep) {
        raw_->Step(timeStep, 10, 10);
        for (const Placement& p : placements_)
            if (p.body->GetPosition() != p.at || p.body->GetAngle() != p.angle) p.body->SetTransform(p.at, p.angle);
        for (uintptr_t id : gone_) {
            auto it = bodies_.find(id);
            raw_->DestroyBody(it->second);
            bodies_.erase(it);
        }
        gone_.clear();
    }

private:
    // What any program does with a new contact: read where it touches.
    struct CountingListener : b2ContactListener {
        long began = 0, points = 0;
        void BeginContact(b2Contact* contact) override {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            points += manifold.points[0].x != 0 ? 1 : 0;
            ++began;
        }
    };

    struct Placement {
        b2Body* body;
        b2Vec2 at;
        float angle;
    };

    static uintptr_t idOf(b2Body* b) {
        b2Fixture* f = b->GetFixtureList();
        return f ? f->GetUserData().pointer : 0;
    }

    // Only what differs is set, so the raw broad phase moves no proxy the game did not move.
    static void match(b2Body* raw, const b2Body* game) {
        if (raw->GetPosition() != game->GetPosition() || raw->GetAngle() != game->GetAngle())
            raw->SetTransform(game->GetPosition(), game->GetAngle());
        if (raw->GetLinearVelocity() != game->GetLinearVelocity()) raw->SetLinearVelocity(game->GetLinearVelocity());
        if (raw->GetAngularVelocity() != game->GetAngularVelocity())
            raw->SetAngularVelocity(game->GetAngularVelocity());
        if (raw->IsAwake() != game->IsAwake()) raw->SetAwake(game->IsAwake());
    }

    b2Body* copyOf(b2Body* b) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = raw_->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();  // CreateFixture clones it
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        return copy;
    }

    b2World* game_;
    std::unique_ptr<b2World> raw_;
    std::unordered_map<uintptr_t, b2Body*> bodies_;  // raw bodies by the number in the game body
    uintptr_t nextId_ = 1;
    std::vector<Placement> placements_;
    std::vector<uintptr_t> gone_;  // the raw bodies whose game body went in the game's frame
    CountingListener listener_;
};

}  // namespace battlebench
