/*
 * Formats a condition as one line of text, writing its kind by name.
 */
#include "models/TutorialCondition.h"

#include <fmt/format.h>

std::string TutorialCondition::ToString() const {
    return fmt::format("{0}-{1}, {2}-{3}, {4}, {5}", Id, EnumToString(Kind), TargetKind, TargetId,
                       IsBlockable, IsSatisfied);
}
