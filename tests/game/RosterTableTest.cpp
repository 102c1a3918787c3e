// Every creator of the enemy roster, read from the enemy it builds in a running battle: its type,
// art, box, anchor, hit points, attack, walk time (how long it takes to cross one cell), the
// colour variant and its physics box.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "CombatFixture.h"

namespace {
struct RosterRow {
    int creator;
    int npcType;
    const char* prefix;  // of the walk and attack animations
    float width, height, anchorY;
    float hpFactor;  // hit points per difficulty step
    float attack;
    float moveTime;  // seconds per cell
    bool variant;    // may come out red (twice as fast) or green (half as fast)
    float halfW, halfH;
};

// clang-format off
const RosterRow kRoster[] = {
    {1, 1, "npc1", 80, 80, 0.1f, 100, 2, 1.0f, true, 0.46875f, 0.9375f},
    {2, 2, "npc2", 60, 70, 0.0f, 100, 3, 1.0f, true, 0.46875f, 0.9375f},
    {3, 3, "npc3", 145, 95, 0.2f, 150, 3, 0.8f, true, 0.46875f, 0.9375f},
    {4, 4, "npc4", 98, 75, 0.1f, 150, 5, 0.8f, true, 0.46875f, 0.9375f},
    {5, 5, "npc5", 115, 110, 0.1f, 250, 4, 0.6f, true, 0.625f, 1.09375f},
    {6, 6, "npc6", 90, 100, 0.1f, 250, 6, 0.6f, true, 0.546875f, 1.09375f},
    {7, 7, "npc7", 110, 105, 0.1f, 300, 6, 0.6f, true, 0.625f, 1.09375f},
    {8, 13, "npc8", 100, 100, 0.1f, 2000, 15, 1.0f, false, 0.625f, 1.171875f},
    {11, 11, "npc11", 120, 100, 0.0f, 2000, 10, 1.0f, false, 0.625f, 1.015625f},
    {12, 12, "npc12", 180, 150, 0.0f, 2000, 10, 1.0f, false, 1.25f, 1.71875f},
    // The registry holds no npc13 art: creator 13 walks and strikes with the npc14 set.
    {13, 8, "npc14", 230, 150, 0.1f, 2000, 10, 1.0f, false, 1.09375f, 1.71875f},
    {14, 14, "npc14", 160, 130, 0.1f, 2000, 20, 1.0f, false, 0.9375f, 1.40625f},
    {15, 15, "npc15", 100, 100, 0.1f, 1500, 30, 0.5f, false, 0.625f, 0.625f},
};
// clang-format on

// A seed whose first draw mod 100 falls in [lo, hi]: the colour roll of the next enemy.
long seedRolling(long lo, long hi) {
    for (long s = 1;; ++s) {
        srand48(s);
        const long r = lrand48() % 100;
        if (r >= lo && r <= hi) return s;
    }
}

constexpr int kDifficulty = 2;
constexpr int kLevel = 3;  // a level whose colour roll is the usual one
}  // namespace

class RosterTableTest : public CombatFixture {
protected:
    // Seconds an enemy of `creator` takes to walk one cell down, measured frame by frame.
    float walkTime(int creator, long seed) {
        srand48(seed);
        Person* p = make(creator);
        p->iRow = 6;
        p->iCol = 20;
        p->setPosition(20 * 32 + 16, 6 * 32);
        p->arrPath = {"{5,20}", "{4,20}", "{3,20}"};
        p->FollowPath();
        for (int frame = 1; frame <= 600; ++frame) {
            frames(1);
            if (p->getPosition().y <= 5 * 32 + 0.01f) {
                const float t = static_cast<float>(frame) / 60.0f;
                discard(p);
                return t;
            }
        }
        return -1;
    }
};

TEST_F(RosterTableTest, EveryCreatorBuildsItsRow) {
    quietBattle(kLevel, kDifficulty);
    const long plain = seedRolling(25, 99);
    for (const RosterRow& row : kRoster) {
        SCOPED_TRACE(testing::Message() << "creator " << row.creator);
        srand48(plain);
        Person* p = make(row.creator);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParent(), game);
        EXPECT_EQ(p->iKind, 1);
        EXPECT_EQ(p->iNpcType, row.npcType) << "column type";
        const std::string prefix = row.prefix;
        EXPECT_EQ(std::string(p->szMoveD), prefix + "_moveD") << "column art";
        EXPECT_EQ(std::string(p->szMoveR), prefix + "_moveR") << "column art";
        EXPECT_EQ(std::string(p->szAttackD), prefix + "_attackD") << "column art";
        EXPECT_EQ(std::string(p->szAttackR), prefix + "_attackR") << "column art";
        EXPECT_EQ(std::string(p->szDead), "npc1_dead");
        EXPECT_FLOAT_EQ(p->fWidth, row.width) << "column width";
        EXPECT_FLOAT_EQ(p->fHeight, row.height) << "column height";
        EXPECT_FLOAT_EQ(p->getAnchorPoint().x, 0.5f) << "column anchor";
        EXPECT_FLOAT_EQ(p->getAnchorPoint().y, row.anchorY) << "column anchor";
        EXPECT_FLOAT_EQ(p->fHP, row.hpFactor * kDifficulty) << "column hit-point factor";
        EXPECT_FLOAT_EQ(p->fMaxHP, row.hpFactor * kDifficulty) << "column hit-point factor";
        EXPECT_FLOAT_EQ(p->fAttack, row.attack) << "column attack";

        auto* body = static_cast<b2Body*>(p->getUserData());
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        const b2Fixture* f = body->GetFixtureList();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetNext(), nullptr);
        ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_polygon);
        const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
        float hx = 0, hy = 0;
        for (int i = 0; i < box->m_count; ++i) {
            hx = std::max(hx, std::abs(box->m_vertices[i].x));
            hy = std::max(hy, std::abs(box->m_vertices[i].y));
        }
        EXPECT_NEAR(hx, row.halfW, 1e-5f) << "column box half-width";
        EXPECT_NEAR(hy, row.halfH, 1e-5f) << "column box half-height";
        EXPECT_FALSE(f->IsSensor());
        EXPECT_FLOAT_EQ(f->GetDensity(), 10000);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 1);
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(f->GetFilterData().groupIndex, -1) << "enemies never touch one another";
        discard(p);
    }
}

TEST_F(RosterTableTest, EveryCreatorWalksACellInItsTime) {
    quietBattle(kLevel, kDifficulty);
    const long plain = seedRolling(25, 99);
    for (const RosterRow& row : kRoster) {
        SCOPED_TRACE(testing::Message() << "creator " << row.creator);
        EXPECT_NEAR(walkTime(row.creator, plain), row.moveTime, 1.5f / 60) << "column walk time";
    }
}

TEST_F(RosterTableTest, OnlyTheVariantRowsComeOutRedOrGreen) {
    quietBattle(kLevel, kDifficulty);
    const long red = seedRolling(0, 4), green = seedRolling(5, 9);
    for (const RosterRow& row : kRoster) {
        SCOPED_TRACE(testing::Message() << "creator " << row.creator);
        const float fast = row.variant ? row.moveTime / 2 : row.moveTime;
        const float slow = row.variant ? row.moveTime * 2 : row.moveTime;
        EXPECT_NEAR(walkTime(row.creator, red), fast, 1.5f / 60) << "column variant (red)";
        EXPECT_NEAR(walkTime(row.creator, green), slow, 1.5f / 60) << "column variant (green)";
    }
}
