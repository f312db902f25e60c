#pragma once

#include "loop/GameCommandBase.h"
#include "models/DropKind.h"

// Per frame: placed drop that has lain longer than its lifetime is taken away and gives nothing.
class UtilizeDropCommand : public GameCommandBase {
public:
    explicit UtilizeDropCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

    // Seconds a placed drop of `kind` lies before it expires: chests and timed axes go quickly.
    static float CalculateDropTimeout(DropKind kind);
};
