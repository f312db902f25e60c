/*
 * Walks a whole world configuration and collects a message for every value its rules refuse,
 * without stopping at the first. The overloads for a single record return bare reasons; the
 * overload for the document puts the record's name in front of them and checks places and exchange
 * rates itself. The helpers append to one shared vector, so messages come out in the order of the
 * checks: resources, buildings, tutorial actions, rates, upgrades. The name functions at the end
 * supply the labels for these messages.
 */
#include "persistence/WorldValueRules.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/EnumNames.h"
#include "models/TutorialKinds.h"
#include "models/UpgradeKind.h"
#include "world/BuildingKind.h"
#include "world/ResourceKind.h"

namespace WorldValueRules {

namespace {

// Membership rests on EnumName: a number for which it gives an empty name counts as unknown, so a
// new enum member must have a name there before documents can use it.
template <typename E> bool NamesMember(int value) {
    return !EnumName(static_cast<E>(value)).empty();
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

template <typename... Args>
void Add(std::vector<std::string>& reasons, fmt::format_string<Args...> text, Args&&... args) {
    reasons.push_back(fmt::format(text, std::forward<Args>(args)...));
}

void Place(std::vector<std::string>& refused, const std::string& what, const Vec3& position,
           const Vec3& forward) {
    // Position and direction are tested apart, so one record can give two lines; a single NaN or
    // infinite coordinate is enough for a line.
    if (!IsFinite(position)) {
        Add(refused, "{0} stands at ({1}, {2}, {3}); a position is finite", what, position.x, position.y,
            position.z);
    }
    if (!IsFinite(forward)) {
        Add(refused, "{0} faces ({1}, {2}, {3}); a direction is finite", what, forward.x, forward.y,
            forward.z);
    }
}

void Rate(std::vector<std::string>& refused, const char* name, const std::optional<int>& rate,
          const char* verb, const char* what) {
    // An absent rate passes. Both ends of the range are allowed: 1 and 1000000 are accepted, 0 and
    // 1000001 are refused.
    if (rate && (*rate < 1 || *rate > MaxExchangeRate)) {
        Add(refused, "{0} is {1}: an exchange {2} from 1 to {3} {4}", name, *rate, verb, MaxExchangeRate,
            what);
    }
}

void Record(std::vector<std::string>& refused, const std::string& what,
            const std::vector<std::string>& reasons) {
    for (const std::string& reason : reasons) {
        // Joins the label and the bare reason into a full line, as in "Upgrade AxeForce-0 has the
        // level 0; levels count from 1".
        refused.push_back(what + " " + reason);
    }
}

} // namespace

std::vector<std::string> RefusedValues(const TutorialActionConfig& action) {
    std::vector<std::string> reasons;
    // Stored with every action, whether its kind aims at anything or not, and read by none.
    if (!NamesMember<TutorialTargetType>(action.TargetType)) {
        Add(reasons, "has the unknown target type {0}; the game knows 0 to 3", action.TargetType);
    }
    // Only finiteness is asked for here, so a negative duration passes.
    if (!std::isfinite(action.Duration)) {
        Add(reasons, "lasts {0} seconds; a duration is finite", action.Duration);
    }
    return reasons;
}

std::vector<std::string> RefusedValues(const UpgradeConfig& upgrade) {
    std::vector<std::string> reasons;
    if (!NamesMember<UpgradeKind>(upgrade.Kind)) {
        Add(reasons, "has no known kind");
    }
    if (upgrade.Level < 1) {
        Add(reasons, "has the level {0}; levels count from 1", upgrade.Level);
    }
    // NaN < 0 is false, so the sign test alone would let NaN through; the finiteness test catches
    // it along with infinity. Zero is accepted.
    if (!std::isfinite(upgrade.Value) || upgrade.Value < 0.0f) {
        Add(reasons, "has the value {0}; a level is worth a finite number of at least 0", upgrade.Value);
    }
    if (upgrade.Price < 0) {
        Add(reasons, "has a negative price {0}", upgrade.Price);
    }
    return reasons;
}

std::vector<std::string> RefusedValues(const GameConfig& config) {
    std::vector<std::string> refused;
    for (const ResourceConfig& r : config.Resources) {
        Place(refused, "Resource " + ResourceConfigName(r.Kind, r.Id), r.Position, r.Forward);
    }
    for (const BuildingConfig& b : config.Buildings) {
        Place(refused, "Building " + BuildingConfigName(b.Kind, b.Id), b.Position, b.Forward);
    }
    for (const TutorialPhaseConfig& phase : config.TutorialPhases) {
        for (const TutorialActionConfig& a : phase.Actions) {
            Record(refused, fmt::format("Tutorial phase {0}, action {1}", phase.Id, a.Id), RefusedValues(a));
        }
    }
    Rate(refused, "ExchangeWoodRate", config.ExchangeWoodRate, "takes", "wood");
    Rate(refused, "ExchangeCoinRate", config.ExchangeCoinRate, "gives", "coins");
    for (const UpgradeConfig& u : config.Upgrades) {
        Record(refused, "Upgrade " + UpgradeConfigName(u.Kind, u.Level), RefusedValues(u));
    }
    return refused;
}

} // namespace WorldValueRules

std::string BuildingConfigName(int kind, int id) {
    return fmt::format("{0}-{1}", EnumToString(static_cast<BuildingKind>(kind)), id);
}

std::string ResourceConfigName(int kind, int id) {
    return fmt::format("{0}-{1}", EnumToString(static_cast<ResourceKind>(kind)), id);
}

std::string UpgradeConfigName(int kind, int level) {
    return fmt::format("{0}-{1}", EnumToString(static_cast<UpgradeKind>(kind)), level);
}
