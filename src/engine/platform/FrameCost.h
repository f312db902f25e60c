#pragma once

namespace engine {

// What one drawn frame cost, from the step to the finished picture: wall-clock time, the processor
// time of all the program's threads (a software renderer draws on several), and that of the main
// thread alone (the game, the draw calls and the driver's vertex work: what a frame keeps the game
// from), and of that the part the game's own step took. The window measures it; `play --benchmark`
// reads it.
struct FrameCost {
    double wallSeconds = 0;
    double processorSeconds = 0;
    double mainThreadSeconds = 0;
    double stepSeconds = 0;
    // Fragments the scene's passes and the shadow pass shaded, and the frame's pixels (-1: the
    // driver cannot count them); page faults the frame took (minor and major).
    double sceneFragments = -1;
    double shadowFragments = -1;
    double pixels = 0;
    double pageFaults = 0;
};

} // namespace engine
