#include "app/SimulationSummary.h"

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "loop/GameContext.h"

void SimulationSummary::Capture(engine::World& world) {
    (void)world.FindObjectOfType<GameContext>();
}

std::string SimulationSummary::ToJson() const {
    return fmt::format(R"({{"Frames": {0}, "GameSeconds": {1}, "WallSeconds": {2}}})", frames, gameSeconds,
                       wallSeconds);
}

std::string SimulationSummary::ToText() const {
    return fmt::format("{0} frames, {1:.1f} game seconds in {2:.2f} s", frames, gameSeconds, wallSeconds);
}
