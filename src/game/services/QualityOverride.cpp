/*
 * Keeps an optional quality choice among the world's services and turns a typed name into a tier.
 */
#include "services/QualityOverride.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/scene/World.h"

namespace QualityOverride {
namespace {

// The run's choice, among the world's services.
struct RunChoice {
    std::optional<DevicePerformance> quality;
};

} // namespace

void SetForThisRun(engine::World& world, std::optional<DevicePerformance> quality) {
    world.Get<RunChoice>().quality = quality;
}

std::optional<DevicePerformance> ForThisRun(engine::World& world) {
    // A lookup that may find nothing: no record and an empty record both read as no choice.
    const RunChoice* run = world.Find<RunChoice>();
    return run ? run->quality : std::nullopt;
}

std::optional<DevicePerformance> Parse(std::string_view name) {
    std::string lower(name);
    // The unsigned char parameter matters, as std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "low") {
        return DevicePerformance::Low;
    }
    if (lower == "medium") {
        return DevicePerformance::Medium;
    }
    if (lower == "high") {
        return DevicePerformance::High;
    }
    // ExtraLow cannot be asked for by name: "extralow" ends here too.
    return std::nullopt;
}

} // namespace QualityOverride
