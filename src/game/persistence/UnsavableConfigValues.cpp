#include "persistence/UnsavableConfigValues.h"

#include <cmath>

#include <fmt/format.h>

#include "core/EnumNames.h"
#include "gameplay/UpgradeKind.h"
#include "tutorial/TutorialKinds.h"
#include "world/BuildingKind.h"
#include "world/ResourceKind.h"

namespace {

// A number belongs to the enum when EnumName finds a name for it, so the check follows the enum's
// names and needs no range of its own that could fall out of step.
template <typename E> bool NamesMember(int value) {
    return !EnumName(static_cast<E>(value)).empty();
}

std::string KindName(int kind) {
    return EnumToString(static_cast<ResourceKind>(kind));
}

} // namespace

std::vector<std::string> UnsavableValues(const ResourceConfig& resource) {
    // A world resource starts full: its amount is stored twice, as what is left and as the whole.
    if (resource.Amount < 0) {
        return {fmt::format("has a negative amount {0}", resource.Amount)};
    }
    return {};
}

std::vector<std::string> UnsavableValues(const BuildingConfig& building) {
    std::vector<std::string> reasons;
    for (const ResourceConfig& cost : building.Costs) {
        // Zero passes, as a price of nothing is still a price. Each cost is judged alone, so two
        // negative costs give two reasons.
        if (cost.Amount < 0) {
            reasons.push_back(
                fmt::format("has a negative price {0} of {1}", cost.Amount, KindName(cost.Kind)));
        }
    }
    return reasons;
}

std::vector<std::string> UnsavableValues(const TutorialActionConfig& action) {
    std::vector<std::string> reasons;
    if (!NamesMember<TutorialActionKind>(action.Kind)) {
        reasons.push_back(fmt::format("has the unknown kind {0}", action.Kind));
    }
    // Stored with every action, whether its kind aims at anything or not.
    if (!NamesMember<TutorialTargetType>(action.TargetType)) {
        reasons.push_back(fmt::format("has the unknown target type {0}", action.TargetType));
    }
    return reasons;
}

std::vector<std::string> UnsavableValues(const TutorialConditionConfig& condition) {
    if (!NamesMember<TutorialConditionKind>(condition.Kind)) {
        return {fmt::format("has the unknown kind {0}", condition.Kind)};
    }
    return {};
}

std::vector<std::string> UnsavableValues(const UpgradeConfig& upgrade) {
    std::vector<std::string> reasons;
    if (!NamesMember<UpgradeKind>(upgrade.Kind)) {
        // Formatted like its neighbours rather than copied from the literal: g++ 12 at -O3 takes
        // that copy for one out of bounds (its known -Warray-bounds false positive).
        reasons.emplace_back(fmt::format("has no known kind"));
    }
    if (upgrade.Level < 1) {
        reasons.push_back(fmt::format("has the level {0}; levels count from 1", upgrade.Level));
    }
    if (!std::isfinite(upgrade.Value) || upgrade.Value < 0.0f) {
        reasons.push_back(fmt::format("has the value {0}; a level is worth at least 0", upgrade.Value));
    }
    if (upgrade.Price < 0) {
        reasons.push_back(fmt::format("has a negative price {0}", upgrade.Price));
    }
    return reasons;
}

std::string BuildingConfigName(int kind, int id) {
    return fmt::format("{0}-{1}", EnumToString(static_cast<BuildingKind>(kind)), id);
}

std::string ResourceConfigName(int kind, int id) {
    return fmt::format("{0}-{1}", KindName(kind), id);
}

std::string UpgradeConfigName(int kind, int level) {
    return fmt::format("{0}-{1}", EnumToString(static_cast<UpgradeKind>(kind)), level);
}
