#pragma once

#include "loop/GameCommandBase.h"

class GameProgressContainer;

// Writes the game context's models to the progress file.
class SaveGameProgressCommand : public GameCommandBase {
public:
    explicit SaveGameProgressCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
    // The same save, written to disk without the frame waiting for it: the saves during play.
    void ExecuteInBackground();

private:
    bool MaySave();
};

// A container over the context's own models, for saving and loading.
GameProgressContainer MakeProgressContainer(GameContext& context);
