// A battle to fight in: the battle fixture with the battle's animations registered (as the
// loading scene leaves them), the clock pinned, no dodge and no reflection unless a test sets
// them, and helpers to find the units on the field and to hold a finger down.
#pragma once

#include <cstdlib>
#include <vector>

#include "BattleFixture.h"
#include "app/Notifications.h"
#include "battle/AnimationTable.h"
#include "enemies/Person.h"
#include "enemies/UnitCodes.h"
#include "engine/base/Clock.h"
#include "engine/render/Animation.h"
#include "physics/Test.h"

class CombatFixture : public BattleFixture {
protected:
    static constexpr time_t kEpoch = 1767225600;  // 2026-01-01 00:00:00 UTC

    void SetUp() override {
        BattleFixture::SetUp();
        engine::Clock::pin(kEpoch);
        srand48(1);
        auto& cache = engine::AnimationCache::getInstance();
        for (int row = 1; row <= 61; ++row) {
            const AnimationRow& a = kAnimationRows[row - 1];
            if (row != kIceRow && !cache.animationByName(a.name))
                cache.addAnimation(engine::Animation::createWithFramePattern(a.pattern, a.frames, a.delay), a.name);
        }
        store().setIntegerForKey(kKeyTeach, 5);  // the first-battle tutorial is behind us
    }
    void TearDown() override {
        engine::Clock::unpin();
        BattleFixture::TearDown();
    }

    // A battle whose spawners are silent: the test places every enemy itself.
    Game* quietBattle(int level, int difficulty = 1) {
        build(level, difficulty);
        for (int i = 0; i < 3 && !game->bStarted; ++i) frames(1);  // the new scene runs and steps once
        if (game->bIntroPending) {
            // The first level of a scene opens with a talk that holds the battle: close it.
            game->bIntroPending = false;
            engine::NotificationCenter::getInstance().postNotification(kNoteHideEvent);
        }
        for (const char* key : {"tickNpc1", "tickNpc2", "tickNpc3", "tickNpc4", "tickNpc5"}) game->unschedule(key);
        arrMagic[4] = -1;  // no dodge
        arrMagic[5] = 0;   // no reflection
        return game;
    }

    // An enemy of roster creator `creator`, made as the battle makes it, not yet walking.
    Person* make(int creator) {
        switch (creator) {
            case 1:
                return game->createSpriteWithNpc1();
            case 2:
                return game->createSpriteWithNpc2();
            case 3:
                return game->createSpriteWithNpc3();
            case 4:
                return game->createSpriteWithNpc4();
            case 5:
                return game->createSpriteWithNpc5();
            case 6:
                return game->createSpriteWithNpc6();
            case 7:
                return game->createSpriteWithNpc7();
            case 8:
                return game->createSpriteWithNpc8();
            case 11:
                return game->createSpriteWithNpc11();
            case 12:
                return game->createSpriteWithNpc12();
            case 13:
                return game->createSpriteWithNpc13();
            case 14:
                return game->createSpriteWithNpc14();
            case 15:
                return game->createSpriteWithNpc15();
            default:
                return nullptr;
        }
    }

    // An enemy standing at the post on column 14: its path is done, it attacks from now on.
    Person* atThePost(int creator) {
        Person* p = make(creator);
        p->iRow = 2;
        p->iCol = 14;
        p->setPosition(14 * 32 + 16, 64);
        p->FollowPath();
        return p;
    }

    // Takes a unit off the field at once, body and all, as if it had never been made.
    void discard(Person* p) {
        if (b2Body* b = p->body()) {
            game->pWorld->world()->DestroyBody(b);
            p->setUserData(nullptr);
        }
        p->removeFromParent();
    }

    // The units of `kind` (1 enemies, 100 shots) on the battle layer that are still in play.
    std::vector<Person*> units(int kind) const {
        std::vector<Person*> out;
        for (engine::Node* n : game->getChildren())
            if (auto* p = dynamic_cast<Person*>(n); p && p->iKind == kind && p->iState != kStateOutOfPlay)
                out.push_back(p);
        return out;
    }

    // A finger put down on the field at a design point and held there.
    void press(const engine::Vec2& at) {
        engine::Director::getInstance().queueEvent({engine::InputEvent::Type::TouchesBegan, {{0, {at.x, 640 - at.y}}}});
    }
    void lift(const engine::Vec2& at) {
        engine::Director::getInstance().queueEvent({engine::InputEvent::Type::TouchesEnded, {{0, {at.x, 640 - at.y}}}});
    }
};
