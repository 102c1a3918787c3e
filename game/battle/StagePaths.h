// The path grid's data: cells of 32 x 32 points addressed as (row, column), row 0 at the bottom,
// column 0 at the left; a unit on a cell stands at (column * 32 + 16, row * 32). Paths start one
// cell outside the screen and end on row 2 of the player's post.
#pragma once

#include <cstddef>
#include <string>

struct GridCell {
    int row;
    int col;
};

struct PathTable {
    const GridCell* cells;
    size_t count;
};

// The ten target cells of the post; the side cells stand twice, so a uniform pick chooses each
// of them twice as often as a middle cell.
extern const GridCell stage_target[10];

// Path `path` (1..5) of scene `scene` (0..5); an empty table for anything else.
PathTable stagePath(int scene, int path);

// A cell as the paths write it: "{row,col}".
std::string cellString(int row, int col);
