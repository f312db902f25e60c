#pragma once

#include "loop/GameCommandBase.h"

// Per frame: a visible tree that was cut grows back to full once its renewal cooldown has passed
// since the last hit on it.
class RenewResourcesCommand : public GameCommandBase {
public:
    explicit RenewResourcesCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
