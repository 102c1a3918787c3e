// The battle world's step settings, handed to the physics world every frame.
#pragma once

struct WorldStepSettings {
    float fHz = 60.0f;
    int iVelocityIterations = 4;
    int iPositionIterations = 4;
    int bWarmStarting = 1;
    int bContinuous = 1;
};
