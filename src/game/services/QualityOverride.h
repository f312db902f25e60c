#pragma once

#include <optional>
#include <string_view>

#include "services/DevicePerformance.h"

namespace engine {
class World;
}

// The quality asked for on the command line (--quality) for one run. Graphics drivers that report
// no memory rate every machine Medium, so a choice is the only way to the better look (or back to
// the fast one): this one stands above the settings' choice, which stands above the measured tier,
// and neither the settings nor the tier are changed by it.
namespace QualityOverride {

void SetForThisRun(engine::World& world, std::optional<DevicePerformance> quality);
std::optional<DevicePerformance> ForThisRun(engine::World& world);

// "low", "medium" or "high", in any case; nothing for anything else.
std::optional<DevicePerformance> Parse(std::string_view name);

} // namespace QualityOverride
