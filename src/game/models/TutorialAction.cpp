/*
 * Formats an action as one line of text, writing its enums by name.
 */
#include "models/TutorialAction.h"

#include <fmt/format.h>

std::string TutorialAction::ToString() const {
    return fmt::format("{0}-{1}, {2}-{3}-{4}, {5}, {6}", Id, EnumToString(Kind), EnumToString(TargetType),
                       TargetKind, TargetId, Duration, IsCompleted);
}
