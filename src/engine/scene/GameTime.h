#pragma once

namespace engine {

// The engine's clock for one frame. Every rule reads time from here (through its context);
// the headless backend advances it by a fixed step, the desktop backend by the measured frame time.
struct GameTime {
    float time = 0.0f;            // game time in seconds since launch, fixed for the whole frame
    float deltaTime = 0.0f;       // the time the current frame advanced
    float fixedDeltaTime = 0.02f; // the physics step
    int targetFrameRate = -1;     // -1: as fast as the backend allows
    long frameCount = 0;
};

} // namespace engine
