#pragma once

#include "loop/GameCommandBase.h"

// Places an arrow entry over every changed tutorial arrow and gives back the entries of arrows the
// tutorial no longer has.
class SyncTutorialArrowSceneEntriesCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    void PlaceDirtyArrows();
    void RemoveStaleEntries();
};
