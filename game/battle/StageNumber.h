// A level's number, 0..35, counts the scenes six levels at a time: level 14 is the third level
// (index 2) of the third scene (index 2), shown as "3-3". The saved keys, the backgrounds, the
// paths and the waves are all by scene and level in the scene.
#pragma once

inline constexpr int kLevelsPerScene = 6;

// The scene, 0..5, that level `level` belongs to.
constexpr int stageScene(int level) { return level / kLevelsPerScene; }
// The level's place in its scene, 0..5 (5: the scene's last level, with its final wave).
constexpr int stageLevel(int level) { return level % kLevelsPerScene; }
