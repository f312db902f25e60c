#pragma once

#include "loop/GameCommandBase.h"

// Mirrors changed trees (their grades and a shake) and chests (shown while they hold wood).
class SyncResourcesWithSceneEntriesCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;
};
