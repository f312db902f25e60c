#pragma once

#include <optional>

#include "loop/GameCommandBase.h"

// Switches the visual quality by the device's tier (or the player's choice over it), before the
// game starts and again whenever the choice changes: only High gets the camera's depth buffer, the
// light's dynamic shadows and the better water.
class AdjustQualitySettingsCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    // The camera's depth buffer as the scene had it before the first switch: a weaker tier leaves
    // it so, also after a change of choice away from High.
    std::optional<bool> _sceneDepthBuffer;
};
