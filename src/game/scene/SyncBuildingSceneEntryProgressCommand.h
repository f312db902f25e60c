#pragma once

#include "scene/SyncBuildingSceneEntryCommandBase.h"

// Shows a building open, or closed with what it still needs; a building being paid for gives a
// haptic tick at most every HapticFeedbackTimeout.
class SyncBuildingSceneEntryProgressCommand : public SyncBuildingSceneEntryCommandBase {
public:
    static constexpr float HapticFeedbackTimeout = 0.3f;

    using SyncBuildingSceneEntryCommandBase::SyncBuildingSceneEntryCommandBase;
    void Execute() override;

private:
    float _lastHapticFeedbackTime = 0.0f;
};
