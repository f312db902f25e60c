#pragma once

#include "core/Vec.h"
#include "loop/GameCommandBase.h"

// Mirrors changed trees (their grades and a shake) and chests (shown while they hold wood). A
// resource the world does not show yet is hidden (not drawn, not in the way) until a rule
// reveals it.
class SyncResourcesWithSceneEntriesCommand : public GameCommandBase {
public:
    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    void HideEntriesOfHiddenResources();

    bool _hiddenEntriesHidden = false;

    // The axe is heard where the haptic tick is felt; the last hit is heard emptying the resource.
    void PlayHitSounds(Vec3 position, int amountLeft);
};
