#pragma once

#include <optional>

#include "core/Vec.h"
#include "loop/GameCommandBase.h"

class TutorialArrow;

// Keeps the live arrows over their targets and retires the arrow of a resource the player has
// started to dig.
class UpdateTutorialArrowsCommand : public GameCommandBase {
public:
    // An arrow closer than this to its target is left where it is (world units).
    static constexpr float Accuracy = 0.1f;

    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    // Where the arrow should be, or none when it stays (logged when its target is missing).
    std::optional<Vec3> TargetPoint(TutorialArrow& arrow) const;
    static void MoveTo(TutorialArrow& arrow, Vec3 point);
};
