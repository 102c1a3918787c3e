// The 61 named animations of the battle, registered by the loading scene one per tick, in this
// order. Frame names are the pattern formatted with 1..frames, plain decimal: the patterns carry
// their own zeros, so frame 10 of "blood_00%d.png" is "blood_0010.png".
#pragma once

struct AnimationRow {
    const char* name;
    const char* pattern;
    int frames;
    float delay;  // seconds per frame
};

// Rows 1..61 (index 0 is row 1). Row 8, "effect_ice", is the one made from an image file.
extern const AnimationRow kAnimationRows[61];
inline constexpr int kIceRow = 8;
