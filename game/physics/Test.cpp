/*
 * Runs the battle's Box2D world and turns its contacts into wounds, healing, freezing and deaths.
 * Step drives it: world_->Step calls BeginContact and PreSolve, which change the units and mark
 * the spent or dead with iState 10 in removals_. Once Box2D has returned, Step lines up bodies and
 * sprites, adds units flagged bDone to the queue, posts "Win" if no enemy is left, and only then
 * destroys the queued bodies. State 10 ties it together: a unit that has it takes no more hits and
 * is not queued twice.
 */
#include "physics/Test.h"

#include <cmath>

#include "app/GameGlobals.h"
#include "battle/Settings.h"
#include "enemies/Person.h"
#include "engine/scene/NotificationCenter.h"

namespace {

constexpr float kPtm = 32.0f;

// Null for a body without a unit, so callers must check; otherwise the cast relies on the user
// data being a Person.
Person* unitOf(b2Body* body) { return reinterpret_cast<Person*>(body->GetUserData().pointer); }

bool outOfPlay(const Person* p) { return p->iState == 10; }

}  // namespace

Test::Test(const b2Vec2& gravity) : world_(std::make_unique<b2World>(gravity)) {
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    world_->SetDestructionListener(&destructionListener_);
    world_->SetContactListener(this);
}

Test::~Test() {
    // Units still queued forget their bodies, which go with the world.
    for (auto& p : removals_) p->setUserData(nullptr);
    removals_.clear();
    // Ends the world while both listeners it points to still exist.
    world_.reset();
}

bool Test::isStoppingKind(int k) { return k == 1 || k == 2 || k == 3 || k == 4 || k == 5 || k == 7 || k == 8 || k == 10; }
// A kind in neither list, such as 11, hits when contact begins and stays in play.
bool Test::isBeamKind(int k) { return k == 6 || k == 9 || k == 18; }

void Test::takeOut(Person* shot) {
    shot->setVisible(false);
    shot->iState = 10;
    removals_.emplace_back(shot);
}

void Test::kill(Person* enemy) {
    enemy->iState = 10;
    removals_.emplace_back(enemy);
}

// The shot is taken out before the damage, so a stopping shot that touches two enemies in one step
// hits only the first. Its fields can still be read below, because removal waits for the end of
// Step. An enemy with iPhaseState 1 is not hurt and does not use up the shot.
void Test::shotHitsEnemy(Person* P, Person* E, const b2WorldManifold& manifold, int32 points) {
    if (E->iPhaseState == 1 || outOfPlay(P) || outOfPlay(E)) return;
    if (isStoppingKind(P->iGunKind)) takeOut(P);
    if (P->iGunKind == 100) {
        E->adminIce(P->fIceTime);
        return;
    }
    if (E->iHealState == 1) {
        E->fHP = std::min(E->fHP + P->fAttack, E->fMaxHP);
        E->adminAddBlood();
        return;
    }
    // A sensor contact (the cannon's blast) has no manifold points: then the body point.
    if (isStoppingKind(P->iGunKind) && points > 0)
        E->hitPoint = {manifold.points[0].x * kPtm, manifold.points[0].y * kPtm};
    else
        E->hitPoint = {E->getPositionX(), E->getPositionY() + E->fHeight * 0.5f};
    E->adminWound();
    E->fHP -= P->fAttack;
    // With 5 health, an attack of 8 gives -3, raised to 0; exactly 0 also means death.
    if (E->fHP < 0) E->fHP = 0;
    if (E->fHP > 0) {
        E->adminSubBlood();
    } else {
        if (P->iGunKind == 8) E->iGoldRate = 10;
        kill(E);
    }
}

void Test::BeginContact(b2Contact* contact) {
    // Zeroed because Box2D fills in nothing for a contact without points.
    b2WorldManifold manifold{};
    contact->GetWorldManifold(&manifold);
    Person* A = unitOf(contact->GetFixtureA()->GetBody());
    Person* B = unitOf(contact->GetFixtureB()->GetBody());

    // Exactly one side has a unit, so the other is scenery.
    if ((A == nullptr) != (B == nullptr)) {
        Person* u = A ? A : B;
        if (u->iKind == 100 && !outOfPlay(u) && isStoppingKind(u->iGunKind)) takeOut(u);
        return;
    }
    if (!A || !B) return;
    const int32 points = contact->GetManifold()->pointCount;
    if (A->iKind == 100 && B->iKind == 1) shotHitsEnemy(A, B, manifold, points);
    else if (B->iKind == 100 && A->iKind == 1) shotHitsEnemy(B, A, manifold, points);
}

// Box2D calls this on every step while solid fixtures touch, but not for sensors. A beam with
// attack 3 takes 10 health to 7, 4, 1 and 0 over four calls; then state 10 ends it.
void Test::PreSolve(b2Contact* contact, const b2Manifold*) {
    Person* A = unitOf(contact->GetFixtureA()->GetBody());
    Person* B = unitOf(contact->GetFixtureB()->GetBody());
    if (!A || !B) return;
    Person *P = nullptr, *E = nullptr;
    if (A->iKind == 100 && B->iKind == 1) { P = A; E = B; }
    else if (B->iKind == 100 && A->iKind == 1) { P = B; E = A; }
    else return;

    if (E->iPhaseState == 1 || outOfPlay(P) || outOfPlay(E)) return;
    if (E->iHealState == 1) {
        E->fHP = std::min(E->fHP + P->fAttack, E->fMaxHP);
        E->adminAddBlood();
        return;
    }
    if (!isBeamKind(P->iGunKind)) return;
    E->hitPoint = {E->getPositionX(), E->getPositionY() + E->fHeight * 0.5f};
    E->iHitGun = P->iGunKind;
    E->adminWound();
    E->fHP -= P->fAttack;
    if (E->fHP < 0) E->fHP = 0;
    if (E->fHP > 0) E->adminSubBlood();
    else kill(E);
}

void Test::Step(Settings* settings) {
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
        if (u->iKind == 1) {
            const float x = u->getPositionX(), y = u->getPositionY();
            // An enemy's sprite leads and its body follows, centred on the sprite: with y 100,
            // height 64 and anchor 0 the body stands at 132 / 32 = 4.125 metres.
            b->SetTransform({x / kPtm, (y + u->fHeight * (0.5f - u->getAnchorPoint().y)) / kPtm},
                            -u->getRotation() * static_cast<float>(M_PI) / 180.0f);
            if (u->getParent()) u->getParent()->reorderChild(u, static_cast<int>(1000 - y));
            // Above 2 means under half health: 100 / 40 is 2.5, while exactly half gives 2 and
            // does not count.
            const float r = u->fHP > 0 ? u->fMaxHP / u->fHP : INFINITY;
            if (u->iNpcType == 11 && r > 2 && u->iHealState == 0) u->startMagic(1);
            if (u->iNpcType == 13 && r > 2 && u->iPhaseState == 0) u->startMagic(3);
            if (u->iNpcType == 14 && u->fStopTicks > 0) {
                u->fStopTicks += 1;
                if (u->fStopTicks >= 50) {
                    u->fStopTicks = 0;
                    u->laterflush_stop(0);
                }
            }
            // An enemy killed in this step still has its body here and counts, so "Win" waits for
            // a later step.
            enemyLeft = true;
        } else if (isBeamKind(u->iGunKind)) {
            b->SetTransform({u->getPositionX() / kPtm, u->getPositionY() / kPtm},
                            -u->getRotation() * static_cast<float>(M_PI) / 180.0f);
        } else {
            const b2Vec2 p = b->GetPosition();
            u->setPosition(p.x * kPtm, p.y * kPtm);
            u->setRotation(-b->GetAngle() * 57.29578f);
        }
        if (u->bDone && !outOfPlay(u)) {
            u->iState = 10;
            removals_.emplace_back(u);
        }
    }

    if (iRoundTime + 15 < iGameTime && !enemyLeft) engine::NotificationCenter::getInstance().postNotification("Win");

    // Removal: a callback of adminDisappear may queue nothing new, but take a copy anyway.
    std::vector<engine::RefPtr<Person>> queue;
    // The swap leaves removals_ empty, so anything queued during the loop waits for the next step
    // and cannot upset the iteration.
    queue.swap(removals_);
    for (auto& u : queue) {
        if (b2Body* body = u->body()) {
            world_->DestroyBody(body);
            u->setUserData(nullptr);
        }
        if (u->iState == 10) u->adminDisappear();
    }
}
