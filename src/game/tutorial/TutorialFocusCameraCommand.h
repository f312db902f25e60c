#pragma once

#include <optional>

#include "core/Vec.h"
#include "tutorial/TutorialCommandBase.h"

// Moves the camera to the action's target for the action's duration.
class TutorialFocusCameraCommand : public TutorialCommandBase {
public:
    using TutorialCommandBase::TutorialCommandBase;
    void Execute() override;

private:
    // The point to look at, or none (logged) when the target is missing.
    std::optional<Vec3> FindTargetPoint(const TutorialAction& action) const;
};
