#pragma once

#include "loop/GameCommandBase.h"

// Per frame: picked-up drop is retired once its flight to the avatar is over.
class DisposePickedUpDropCommand : public GameCommandBase {
public:
    static constexpr float FlightTime = 0.1f;

    explicit DisposePickedUpDropCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
