/*
 * Joins an enum value's text and its number with a hyphen into one step name.
 */
#include "app/trace/TraceRecords.h"

#include <fmt/format.h>

namespace trace {

std::string StepName(BuildingKind kind, int id) {
    return fmt::format("{}-{}", EnumToString(kind), id);
}

std::string StepName(UpgradeKind kind, int level) {
    return fmt::format("{}-{}", EnumToString(kind), level);
}

} // namespace trace
