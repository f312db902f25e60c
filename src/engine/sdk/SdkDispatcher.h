#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::sdk {

// Connects the stand-in ad network to a frame loop: every frame it advances the network by the
// frame's game time, so the network's notifications arrive on the main thread. Put one on a
// persistent object (the application's long-lived context carries it).
class SdkDispatcher : public Behaviour {
protected:
    void Update() override;
};

} // namespace engine::sdk
