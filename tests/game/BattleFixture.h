// The game fixture with a battle on it: build() makes a battle scene for a level and difficulty,
// as the level select and difficulty screens leave them, and runs it.
#pragma once

#include "GameFixture.h"
#include "battle/Game.h"
#include "hud/InfoBar.h"
#include "physics/BattleWorld.h"

class BattleFixture : public GameFixture {
protected:
    // A battle of `level` on `difficulty`, as the level select and difficulty screens leave it.
    Game* build(int level, int difficulty = 1) {
        auto& s = engine::SettingsStore::getInstance();
        s.setIntegerForKey(kKeySelectLevel, level);
        s.setIntegerForKey(kKeyGameType, difficulty);
        s.setFloatForKey("item_level_4_1", 100);  // first-run defence
        engine::Scene* scene = Game::scene();
        engine::Director::getInstance().runWithScene(scene);
        game = dynamic_cast<Game*>(scene->getChildren().front());
        return game;
    }
    Game* game = nullptr;
};
