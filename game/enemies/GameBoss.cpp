// The battle layer's side of the boss: building it from its pieces and summoning its minions.
#include <cstdio>
#include <cstdlib>

#include "app/GameGlobals.h"
#include "battle/Game.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "hud/InfoBar.h"

using namespace engine;

namespace {

// A null frame gives an empty sprite, for a piece whose pictures come from an animation, as the
// legs' do.
Sprite* piece(const char* frame, Vec2 anchor, Vec2 at) {
    Sprite* s = frame ? Sprite::createWithSpriteFrameName(frame) : Sprite::create();
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    return s;
}

}  // namespace

void Game::tickBossBar() {
    if (!pBoss || !pInfoBar) return;
    // Forgetting pBoss here means the bar is hidden once; later ticks stop at the first test until
    // a new boss is built.
    if (pBoss->iState == kStateOutOfPlay || pBoss->fHP <= 0 || !pBoss->getParent()) {
        pBoss = nullptr;
        pInfoBar->HideBossBar();
        return;
    }
    // The bar takes a fraction from 0 to 1: 50000 of 200000 hit points gives 0.25. The test keeps
    // a zero maximum out of the division.
    pInfoBar->ShowBossBar(pBoss->fMaxHP > 0 ? pBoss->fHP / pBoss->fMaxHP : 0);
}

// Builds the boss by hand, as the roster has no row for it. It is left without a path:
// CreateStageNpc raises its hit points and then places it.
Person* Game::createSpriteWithNpcBoss() {
    Person* boss = Person::create();
    boss->setDisplayFrame(SpriteFrameCache::getInstance().spriteFrameByName("boss_shenti.png"));
    boss->pGame = this;
    boss->setAnchorPoint({0.5f, 0.1f});
    boss->fWidth = 131;
    boss->fHeight = 233;
    boss->iKind = kKindEnemy;
    boss->iNpcType = kBossType;
    // Only the base value. With iType 1 in round 2, CreateStageNpc adds 100 and doubles the sum
    // for a late stage: (100000 + 100) * 2 when iRound counts 1, 200400 when it counts 2.
    boss->fHP = boss->fMaxHP = 100000.0f * static_cast<float>(iType);
    boss->fAttack = 30;
    pBoss = boss;
    boss->fAttackInterval = 2.0f;
    boss->szDead = "npc1_dead";
    addChild(boss, 0);

    // Six legs out of step: each pair has its own pace; the left three are mirrored.
    struct Leg {
        Vec2 at;
        int z;
        // Seconds per frame: three frames at 0.1 repeat after 0.3 s, at 0.125 after 0.375 s.
        float delay;
        bool mirrored;
    };
    // clang-format off
    const Leg legs[6] = {{{110, 80}, -1, 1.0f / 12, false}, {{102, 120}, -2, 0.1f, false},  {{90, 160}, -3, 0.125f, false},
                         {{15, 80}, -1, 1.0f / 12, true},   {{20, 120}, -2, 0.1f, true},    {{35, 160}, -3, 0.125f, true}};
    // clang-format on
    for (const Leg& l : legs) {
        Sprite* leg = piece(nullptr, {0, 0.5f}, l.at);
        if (l.mirrored) leg->setScaleX(-1);
        boss->addChild(leg, l.z);
        leg->runAction(
            RepeatForever::create(Animate::create(Animation::createWithFramePattern("boss_tui%d.png", 3, l.delay))));
    }
    boss->addChild(piece("boss_zuoshou1.png", {0.725f, 0.742f}, {12, 70}), -1, Person::kLeftHandTag);
    boss->addChild(piece("boss_youshou1.png", {0.333f, 0.74f}, {115, 70}), -1, Person::kRightHandTag);
    boss->addChild(piece("boss_weiba1.png", {0.737f, 0.47f}, {64, 233}), 1, Person::kTailTag);
    boss->addChild(piece("boss_zhaohuan1.png", {0.5f, 0.5f}, {60, 176}), 0, Person::kRuneTag);
    Sprite* base = piece("boss_dipan.png", {0.5f, 0.5f}, {67, 117});
    boss->addChild(base, -10);
    // One second down to three quarters and one second back, so the pulse repeats every two
    // seconds.
    base->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(1.0f, 0.75f), ScaleTo::create(1.0f, 1.0f)})));

    // The bar is placed from fWidth and fHeight, so both must be set before this call.
    attachHealthBar(boss);
    attachEnemyBody(boss, 1.875f, 3.4375f);
    return boss;
}

void Game::BossAttack(Person* boss) {
    // One minion per spawn path and at most five: a stage with three paths gets three. Once
    // iBossMoves passes 14 they come from the strong list.
    for (size_t i = 0; i < 5 && i < arrSpawnPaths.size(); ++i) CreateBossNpc(*arrSpawnPaths[i], boss->iBossMoves > 14);
}

void Game::CreateBossNpc(std::vector<std::string>& path, bool strong) {
    srand48(static_cast<long>(engine::Clock::now()));
    const long a = lrand48();
    srand48(static_cast<long>(engine::Clock::now()));
    const long b = lrand48();
    // These are creator numbers, not npcType values: 8 here builds the unit whose npcType is 13.
    static const int kStrong[5] = {11, 12, 8, 14, 15};
    // The ordinary draw covers creators 1 to 7: a = 9 gives 9 % 7 + 1 = 3. Minions skip
    // CreateStageNpc, so they keep the plain roster hit points times iType, without the round
    // bonus.
    Person* minion = strong ? createEnemy(kStrong[b % 5]) : createEnemy(static_cast<int>(a % 7) + 1);
    if (minion) placeOnPath(minion, path);
}
