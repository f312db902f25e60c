#pragma once

#include "core/Vec.h"
#include "loop/GameCommandBase.h"

// Shows the indicators of the closed buildings near the player (or near the point the free
// camera looks at) and hides the others. Runs while the player moves, and once on the first frame.
class SyncProgressIndicatorsWithSceneEntriesCommand : public GameCommandBase {
public:
    static constexpr float Accuracy = 6.0f;

    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    Vec3 ReferencePoint() const;
};
