#include "gameplay/FreeUpgradeCommand.h"

#include "loop/GameContext.h"

void FreeUpgradeCommand::Execute() {
    // Whether this level may be had for a video is the shop's decision, not checked here.
    if (UpgradeModel* next = FindNextLevel()) {
        Obtain(*next, false);
    }
}
