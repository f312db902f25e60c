#pragma once

#include "loop/GameCommandBase.h"

// Per frame: counts down a timed axe in hand for the HUD and puts the main axe back once the
// timed axe has run out.
class TrackExpidedDigToolsCommand : public GameCommandBase {
public:
    explicit TrackExpidedDigToolsCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
