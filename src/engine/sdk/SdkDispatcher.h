#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::sdk {

// Connects a world's stand-in ad network to its frame loop: every frame it advances the network by
// the frame's game time, so the network's notifications arrive on the thread that runs the world.
// Put one on a persistent object (the application's long-lived context carries it).
class SdkDispatcher : public Behaviour {
protected:
    void Update() override;
};

} // namespace engine::sdk
