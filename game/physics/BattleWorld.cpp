/*
 * Runs the battle's Box2D world and turns its contacts into damage, healing and removals. During
 * world_->Step the contact callbacks change hit points and put finished units in removals_,
 * because Box2D forbids destroying bodies while it is stepping. Afterwards Step lines up bodies
 * and sprites, checks for the win and empties the queue. A unit marked kStateOutOfPlay is ignored
 * by later contacts, which keeps it from being hit or queued twice.
 */
#include "physics/BattleWorld.h"

#include <cmath>

#include "app/GameGlobals.h"
#include "app/Notifications.h"
#include "battle/Units.h"
#include "battle/WorldStepSettings.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/scene/NotificationCenter.h"

namespace {

// Gives null for a body with no unit attached, a case the callers have to check for.
Person* unitOf(b2Body* body) { return reinterpret_cast<Person*>(body->GetUserData().pointer); }

bool outOfPlay(const Person* p) { return p->iState == kStateOutOfPlay; }

// Moves a body to where its sprite stands. A body already there is left alone: moving it
// costs a broad-phase update of every fixture, and the crowd at the wall stands still.
void placeBody(b2Body* b, const b2Vec2& at, float angle) {
    if (b->GetPosition() == at && b->GetAngle() == angle) return;
    b->SetTransform(at, angle);
}

}  // namespace

BattleWorld::BattleWorld(const b2Vec2& gravity) : world_(std::make_unique<b2World>(gravity)) {
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    // Box2D keeps only pointers to its listeners. Both are part of this object, and the destructor
    // resets the world while they still exist.
    world_->SetDestructionListener(&destructionListener_);
    world_->SetContactListener(this);
}

BattleWorld::~BattleWorld() {
    // Units still queued forget their bodies, which go with the world.
    for (auto& p : removals_) p->setUserData(nullptr);
    removals_.clear();
    world_.reset();
}

// These shots are used up by their first hit, while the beam kinds stay and hurt again for as long
// as they touch. kShotIce is in neither group: it is not taken out by a hit and does no damage in
// shotHitsEnemy.
bool BattleWorld::isStoppingKind(int k) {
    return k == kShotPistol || k == kShotRifle || k == kShotGatling || k == kShotCannon || k == kShotCrossbow ||
           k == kShotRocket || k == kShotLaser || k == kShotBlueBolt;
}
bool BattleWorld::isBeamKind(int k) { return k == kShotFlame || k == kShotGreenBeam || k == kShotBoltBurst; }

void BattleWorld::takeOut(Person* shot) {
    shot->setVisible(false);
    shot->iState = kStateOutOfPlay;
    removals_.emplace_back(shot);
}

// Unlike takeOut it leaves the sprite visible; adminDisappear is called on the enemy at the end of
// Step.
void BattleWorld::kill(Person* enemy) {
    enemy->iState = kStateOutOfPlay;
    removals_.emplace_back(enemy);
}

void BattleWorld::shotHitsEnemy(Person* P, Person* E, const b2WorldManifold& manifold, int32 points) {
    if (E->iPhaseState == 1 || outOfPlay(P) || outOfPlay(E)) return;
    // Comes before the ice and healing branches, so a stopping shot is used up even when it heals
    // its target.
    if (isStoppingKind(P->iGunKind)) takeOut(P);
    if (P->iGunKind == kShotIce) {
        E->adminIce(P->fIceTime);
        return;
    }
    if (E->iHealState == 1) {
        heal(P, E);
        return;
    }
    // A sensor contact (the cannon's blast) has no manifold points: then the body point.
    if (isStoppingKind(P->iGunKind) && points > 0)
        E->hitPoint = {manifold.points[0].x * kPointsPerMetre, manifold.points[0].y * kPointsPerMetre};
    else
        E->hitPoint = {E->getPositionX(), E->getPositionY() + E->fHeight * 0.5f};
    hurt(P, E);
}

void BattleWorld::heal(Person* shot, Person* enemy) {
    // Capped at the maximum: 90 of 100 hit points and an attack of 20 give 100, not 110.
    enemy->fHP = std::min(enemy->fHP + shot->fAttack, enemy->fMaxHP);
    enemy->adminAddBlood();
}

void BattleWorld::hurt(Person* shot, Person* enemy) {
    enemy->adminWound(isBeamKind(shot->iGunKind));
    enemy->fHP -= shot->fAttack;
    // Overkill ends at exactly 0, which leads to kill: 30 hit points less an attack of 45 give
    // -15, then 0.
    if (enemy->fHP < 0) enemy->fHP = 0;
    if (enemy->fHP > 0) {
        enemy->adminSubBlood();
    } else {
        // A laser kill pays ten times the gold.
        if (shot->iGunKind == kShotLaser) enemy->iGoldRate = 10;
        kill(enemy);
    }
}

void BattleWorld::BeginContact(b2Contact* contact) {
    b2WorldManifold manifold{};
    contact->GetWorldManifold(&manifold);
    Person* A = unitOf(contact->GetFixtureA()->GetBody());
    Person* B = unitOf(contact->GetFixtureB()->GetBody());

    // True when exactly one side has a unit, meaning that something met a body without one. Only a
    // stopping shot in play reacts, by being taken out.
    if ((A == nullptr) != (B == nullptr)) {
        Person* u = A ? A : B;
        if (u->iKind == kKindShot && !outOfPlay(u) && isStoppingKind(u->iGunKind)) takeOut(u);
        return;
    }
    if (!A || !B) return;
    const int32 points = contact->GetManifold()->pointCount;
    if (A->iKind == kKindShot && B->iKind == kKindEnemy)
        shotHitsEnemy(A, B, manifold, points);
    else if (B->iKind == kKindShot && A->iKind == kKindEnemy)
        shotHitsEnemy(B, A, manifold, points);
}

// Box2D calls this on each update of a touching contact that is not a sensor, on the first one
// right after BeginContact. That is how beams do lasting damage, while other shots have dealt
// theirs in BeginContact.
void BattleWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    Person* A = unitOf(contact->GetFixtureA()->GetBody());
    Person* B = unitOf(contact->GetFixtureB()->GetBody());
    if (!A || !B) return;
    Person *P = nullptr, *E = nullptr;
    if (A->iKind == kKindShot && B->iKind == kKindEnemy) {
        P = A;
        E = B;
    } else if (B->iKind == kKindShot && A->iKind == kKindEnemy) {
        P = B;
        E = A;
    } else
        return;

    if (E->iPhaseState == 1 || outOfPlay(P) || outOfPlay(E)) return;
    if (E->iHealState == 1) {
        heal(P, E);
        return;
    }
    if (!isBeamKind(P->iGunKind)) return;
    E->hitPoint = {E->getPositionX(), E->getPositionY() + E->fHeight * 0.5f};
    E->iHitGun = P->iGunKind;
    hurt(P, E);
}

void BattleWorld::Step(WorldStepSettings* settings) {
    // A rate of 60 gives steps of 1/60 second. A rate of 0 or less gives a step of no time:
    // nothing moves, but the loop and the removals below still run.
    const float timeStep = settings->fHz > 0 ? 1.0f / settings->fHz : 0.0f;
    settings->iVelocityIterations = 10;
    settings->iPositionIterations = 10;
    world_->SetWarmStarting(settings->bWarmStarting > 0);
    world_->SetContinuousPhysics(settings->bContinuous > 0);
    world_->Step(timeStep, settings->iVelocityIterations, settings->iPositionIterations);

    bool enemyLeft = false;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        Person* u = unitOf(b);
        if (!u) continue;
        if (u->iKind == kKindEnemy) {
            const float x = u->getPositionX(), y = u->getPositionY();
            // The body stands at the sprite's middle height. With fHeight 100, an anchor y of 0
            // adds 50 points and one of 0.5 adds none. The angle is negated because sprites and
            // Box2D turn in opposite senses.
            placeBody(b, {x / kPointsPerMetre, (y + u->fHeight * (0.5f - u->getAnchorPoint().y)) / kPointsPerMetre},
                      degreesToRadians(-u->getRotation()));
            // Enemies lower on the screen draw in front: y = 200 gives order 800, y = 400 gives
            // 600.
            if (u->getParent()) u->getParent()->reorderChild(u, static_cast<int>(1000 - y));
            // Above 2 means less than half the hit points are left: 100 / 40 is 2.5. INFINITY
            // stands in at zero, where the division has no usable result.
            const float r = u->fHP > 0 ? u->fMaxHP / u->fHP : INFINITY;
            if (u->iNpcType == 11 && r > 2 && u->iHealState == 0) u->startMagic(1);
            if (u->iNpcType == 13 && r > 2 && u->iPhaseState == 0) u->startMagic(3);
            if (u->iNpcType == 14 && u->fStopTicks > 0) {
                // Counts steps, not seconds, and only once something has set it above zero; at 50
                // it resets and makes the call.
                u->fStopTicks += 1;
                if (u->fStopTicks >= 50) {
                    u->fStopTicks = 0;
                    u->laterflush_stop(0);
                }
            }
            // An enemy killed in this very step still has its body and counts here, so the win
            // waits for a later step.
            enemyLeft = true;
        } else if (isBeamKind(u->iGunKind)) {
            // A beam's body follows its sprite, as an enemy's does; the remaining shots are moved
            // by Box2D and their sprites follow the body.
            placeBody(b, {u->getPositionX() / kPointsPerMetre, u->getPositionY() / kPointsPerMetre},
                      degreesToRadians(-u->getRotation()));
        } else {
            const b2Vec2 p = b->GetPosition();
            u->setPosition(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
            u->setRotation(-b->GetAngle() * kDegreesPerRadian);
        }
        // The state check keeps a unit already queued by a contact from being queued again.
        if (u->bDone && !outOfPlay(u)) {
            u->iState = kStateOutOfPlay;
            removals_.emplace_back(u);
        }
    }

    // Both conditions are needed: with iRoundTime at 100, an empty field does not count as won
    // until iGameTime has passed 115.
    if (iRoundTime + 15 < iGameTime && !enemyLeft) engine::NotificationCenter::getInstance().postNotification(kNoteWin);

    // Removal: a callback of adminDisappear may queue nothing new, but take a copy anyway.
    std::vector<engine::RefPtr<Person>> queue;
    queue.swap(removals_);
    for (auto& u : queue) {
        if (b2Body* body = u->body()) {
            world_->DestroyBody(body);
            // DestroyBody frees the body, so the unit's pointer to it is cleared at once, before
            // adminDisappear runs.
            u->setUserData(nullptr);
        }
        if (u->iState == kStateOutOfPlay) u->adminDisappear();
    }
}
