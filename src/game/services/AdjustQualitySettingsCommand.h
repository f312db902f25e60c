#pragma once

#include "loop/GameCommandBase.h"

// Switches the visual quality by the device's tier, once before the game starts: only a High
// device gets the camera's depth buffer, the light's dynamic shadows and the better water.
class AdjustQualitySettingsCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
