// Every kind of shot and blast as the real guns, skills and enemies put it into the world: its
// damage, lifetime, speed, shape and sensor flag, and how many one trigger pull makes.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "support/ProcessReset.h"

namespace {

enum class Source { Gun, RocketEnd, BoltEnd, ScreenBomb, Fireball, Ice, EnemyBomb };

struct ShotRow {
    const char* name;
    Source source;
    int gun;      // the gun in hand (Source::Gun and the follow-ups)
    int kind;     // iGunKind of the projectile
    int perShot;  // projectiles one shot puts into the world
    float damage;
    float life;    // seconds in play when it hits nothing
    float speed;   // metres per second
    float radius;  // circle radius in metres, 0 for a box
    float halfW, halfH;
    bool sensor;
};

// Skill values of the battle below: item 1 = 10 (fireball), item 2 = 30 (screen bomb), item 3 = 3 (ice).
// clang-format off
const ShotRow kShots[] = {
    {"gun 1",         Source::Gun,        1,  1,   1, 100,  1.0f,  80,  0.25f,    0,         0,         false},
    {"gun 2",         Source::Gun,        2,  2,   1, 150,  2.0f,  90,  0.25f,    0,         0,         false},
    {"gun 3",         Source::Gun,        3,  3,   1, 150,  2.0f,  100, 0.5f,     0,         0,         false},
    {"gun 4",         Source::Gun,        4,  4,   3, 250,  0.25f, 40,  1.5625f,  0,         0,         true},
    {"gun 5",         Source::Gun,        5,  5,   3, 500,  3.0f,  30,  0.25f,    0,         0,         false},
    {"gun 6",         Source::Gun,        6,  6,   1, 70,   2.5f,  0,   0,        3.125f,    0.9375f,   false},
    {"gun 7",         Source::Gun,        7,  7,   1, 800,  5.0f,  30,  0.46875f, 0,         0,         false},
    {"gun 8",         Source::Gun,        8,  8,   1, 100,  0.5f,  150, 0,        2.046875f, 0.265625f, false},
    {"gun 9",         Source::Gun,        9,  9,   1, 90,   1.5f,  0,   0,        12.5f,     5.0f,      false},
    {"gun 10",        Source::Gun,        10, 10,  1, 80,   2.0f,  50,  0,        0.625f,    0.625f,    false},
    {"rocket blast",  Source::RocketEnd,  7,  80,  1, 800,  0.1f,  0,   2.5f,     0,         0,         true},
    {"blue burst",    Source::BoltEnd,    10, 18,  1, 80,   1.5f,  0,   3.125f,   0,         0,         false},
    {"screen bomb",   Source::ScreenBomb, 1,  80,  1, 1500, 0.1f,  0,   15,       0,         0,         true},
    {"fireball",      Source::Fireball,   1,  80,  1, 250,  0.1f,  0,   2.5f,     0,         0,         true},
    {"ice",           Source::Ice,        1,  100, 1, 0,    3.0f,  0,   15,       0,         0,         true},
    {"enemy bomb",    Source::EnemyBomb,  1,  120, 1, 100,  0.1f,  0,   3.125f,   0,         0,         true},
};
// clang-format on

}  // namespace

class ShotTableTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        for (int k = 1; k <= 3; ++k) {
            store().setBoolForKey("item_unlock_" + std::to_string(k), true);
            store().setIntegerForKey("item_count_" + std::to_string(k), 5);
        }
        store().setFloatForKey("item_level_1_1", 10);
        store().setFloatForKey("item_level_2_1", 30);
        store().setFloatForKey("item_level_3_1", 3);
        store().setIntegerForKey("MyGold", 1000000);
    }
    // The projectiles of `kind` in play that were not there before.
    std::vector<Person*> fresh(int kind) const {
        std::vector<Person*> out;
        for (Person* p : units(100))
            if (p->iGunKind == kind && !seen.count(p)) out.push_back(p);
        return out;
    }
    void remember() {
        for (Person* p : units(100)) seen.insert(p);
    }
    // Steps frames until `kind` projectiles appear (at most `limit` frames); returns them.
    std::vector<Person*> waitFor(int kind, int limit) {
        for (int f = 0; f < limit; ++f) {
            if (auto got = fresh(kind); !got.empty()) {
                // The speed it is given; the world caps what it keeps at 2 m per step.
                speed = got.front()->body() ? got.front()->body()->GetLinearVelocity().Length() : -1;
                return got;
            }
            frames(1);
        }
        return fresh(kind);
    }
    // Sets off the row's source and returns what it put into the world.
    std::vector<Person*> fire(const ShotRow& row) {
        remember();
        switch (row.source) {
            case Source::Gun:
            case Source::RocketEnd:
            case Source::BoltEnd: {
                press({480, 600});  // straight up: nothing in the way
                auto shots = waitFor(row.gun, 30);
                lift({480, 600});
                frames(1);
                if (row.source == Source::Gun) return shots;
                remember();
                return waitFor(row.kind, 400);  // the shot runs out and its blast follows
            }
            case Source::ScreenBomb:
                press({164, 57});
                frames(1);
                lift({164, 57});
                return waitFor(row.kind, 120);
            case Source::Fireball:
                press({60, 57});
                frames(1);
                lift({480, 400});
                return waitFor(row.kind, 120);
            case Source::Ice:
                press({272, 57});
                frames(1);
                lift({272, 57});
                return waitFor(row.kind, 120);
            case Source::EnemyBomb: {
                Person* dying = make(12);
                dying->setPosition(300, 300);
                game->createSpriteWithBomb(dying);
                discard(dying);
                return waitFor(row.kind, 1);
            }
        }
        return {};
    }
    std::set<Person*> seen;
    float speed = -1;
};

TEST_F(ShotTableTest, EveryKindCarriesItsDamageLifeSpeedShapeAndSensor) {
    for (const ShotRow& row : kShots) {
        SCOPED_TRACE(testing::Message() << "row " << row.name << " (kind " << row.kind << ")");
        support::resetProcess(support::kScenes);
        seen.clear();
        quietBattle(24);  // a level without obstacles
        iGunID = row.gun;
        game->ChangeGun();
        const std::vector<Person*> shots = fire(row);
        ASSERT_EQ(static_cast<int>(shots.size()), row.perShot) << "column count";
        engine::RefPtr<Person> shot(shots.front());
        EXPECT_EQ(shot->iKind, 100);
        EXPECT_FLOAT_EQ(shot->fAttack, row.damage) << "column damage";
        if (row.kind == 100) {
            EXPECT_FLOAT_EQ(shot->fIceTime, row.life) << "column life (slowing)";
        }
        b2Body* body = shot->body();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_NEAR(speed, row.speed, 0.01f) << "column speed";
        const b2Fixture* f = body->GetFixtureList();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetNext(), nullptr);
        EXPECT_EQ(f->IsSensor(), row.sensor) << "column sensor";
        if (row.radius > 0) {
            ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_circle) << "column shape";
            EXPECT_NEAR(f->GetShape()->m_radius, row.radius, 1e-5f) << "column shape (radius)";
        } else {
            ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_polygon) << "column shape";
            const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
            float hx = 0, hy = 0;
            for (int i = 0; i < box->m_count; ++i) {
                hx = std::max(hx, std::abs(box->m_vertices[i].x));
                hy = std::max(hy, std::abs(box->m_vertices[i].y));
            }
            EXPECT_NEAR(hx, row.halfW, 1e-5f) << "column shape (half-width)";
            EXPECT_NEAR(hy, row.halfH, 1e-5f) << "column shape (half-height)";
        }
        const b2Filter filter = f->GetFilterData();
        EXPECT_EQ(filter.categoryBits, row.kind == 120 ? 0x0001 : 0x0002);
        EXPECT_EQ(filter.maskBits, row.kind == 120 ? 0xFFFF : 0xFFFD);

        // In play until its life runs out (it hits nothing here).
        int life = 0;
        while (shot->iState != kStateOutOfPlay && life < 600) {
            frames(1);
            ++life;
        }
        EXPECT_NEAR(life / 60.0f, row.life, 2.5f / 60) << "column life";
    }
}
