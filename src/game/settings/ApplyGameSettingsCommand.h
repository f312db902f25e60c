#pragma once

#include "loop/GameCommandBase.h"

// Puts the settings model into effect: the two volumes on the mixer, vibration on the haptics,
// fullscreen on the window, and the quality through the quality command.
class ApplyGameSettingsCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
