// The built-in player. Before every step it looks at the running battle and answers with the
// touches a player would give; the touches go through the script's input queue like any other,
// so it meets the game exactly as a player does. It reads the game only to decide.
//
// In the menus it goes on: Start, the difficulty it was given, the highest open level, the gun
// shop and the item shop (what it buys there: ShopPolicy.h), then the battle. One battle a run.
//
// Its rules in battle:
//   - the first second of a battle: a tap every 10 steps (past the scene's event plate and the
//     first battle's talk), then the fireball dragged from its button (the first battle's lesson);
//   - aim: the enemy with the most attack per point of distance to the wall (bottom of the
//     field), at its centre; the finger stays down and follows it, so the gun keeps firing;
//   - skills: when five or more enemies are within 300 points of the wall, the finger lifts and
//     the first ready skill is used (the bomb, the freeze, else the fireball dropped on the
//     crowd's middle);
//   - the timed reward: collected when its button lights up;
//   - a trial gun's offer: kept when the gold pays for it and still leaves 1000 for a revive,
//     else closed;
//   - lost: a revive (1000 gold) while the gold pays for it, at most three a battle;
//   - guns: the carried gun of the highest number while more than a revive's 1000 gold is left,
//     else the basic gun (the better guns' magazines cost gold); a gun dropped by an enemy is
//     kept while its free trial runs;
//   - the end: a won battle ends the run once its stars are paid; a lost one at once.
// With a pinned clock (--clock) the same level plays the same every time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Input.h"

class Game;
namespace engine {
class Node;
}

class Bot {
public:
    explicit Bot(int difficulty) : difficulty_(difficulty) {}
    // The touches for step `frame` (1 = the first step of the run).
    void decide(uint64_t frame, std::vector<engine::ScriptEvent>& out);
    // What the bot saw, for the state dump's "bot" object: result ("win", "loss" or "none"),
    // battle steps, peak enemies and nodes, skills used.
    engine::Value report() const;

private:
    struct Planned {
        uint64_t frame;
        engine::ScriptEvent event;
    };
    void plan(uint64_t frame, engine::ScriptEvent::Kind kind, engine::Vec2 at);
    void playBattle(uint64_t frame, Game& game);
    bool useSkill(uint64_t frame, Game& game);
    bool answerOffers(uint64_t frame, Game& game);
    void tap(uint64_t frame, engine::Vec2 at);
    void drag(uint64_t frame, engine::Vec2 from, float by);
    void playMenus(uint64_t frame, engine::Node& layer);
    void switchGun(uint64_t frame, Game& game);

    std::deque<Planned> planned_;
    uint64_t battleStart_ = 0;
    uint64_t battleSteps_ = 0;
    uint64_t endAt_ = 0;
    bool fingerDown_ = false;
    uint64_t busyUntil_ = 0;
    std::string result_ = "none";
    int peakEnemies_ = 0;
    int64_t peakNodes_ = 0;
    int skills_ = 0;
    int difficulty_ = 1;
    const void* scene_ = nullptr;  // the running scene last seen (compared only)
    uint64_t sceneSince_ = 0;
    int purchases_ = 0;
    int rewards_ = 0;
    int revives_ = 0;
    int trialGunsKept_ = 0;
};
