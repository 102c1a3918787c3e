// The battle's measures: points on the screen, metres of the physics world, cells of the path
// grid, and the two ways an angle is written (a sprite's rotation in degrees, clockwise; a body's
// angle in radians, counter-clockwise).
#pragma once

#include <cmath>

// 32 points are one metre of the physics world.
inline constexpr float kPointsPerMetre = 32.0f;
// One cell of the path grid is 32 points square; a unit stands at the middle of its cell's
// bottom edge: (column * kCellSize + kCellSize / 2, row * kCellSize).
inline constexpr int kCellSize = 32;

// Degrees to radians, in the precision of the argument.
inline constexpr float degreesToRadians(float degrees) { return degrees * static_cast<float>(M_PI) / 180.0f; }
inline constexpr double degreesToRadians(double degrees) { return degrees * M_PI / 180.0; }
// Degrees in one radian, as the world turns a body's angle back into a rotation.
inline constexpr float kDegreesPerRadian = 57.29578f;
