/*
 * Builds every axe through one helper, so all of them recharge in one second and differ in kind,
 * power, range and duration.
 */
#include "models/DigToolFactory.h"

namespace {
DigToolModel MakeTool(DigToolKind kind, int power, float range, float duration) {
    DigToolModel tool;
    tool.Kind = kind;
    tool.Power = power;
    tool.Range = range;
    tool.Recharge = 1.0f;
    tool.Duration = duration;
    return tool;
}

constexpr float TimedToolSeconds = 60.0f;
} // namespace

std::unique_ptr<DigToolModel> DigToolFactory::CreateWoodAxe() {
    return std::make_unique<DigToolModel>(MakeTool(DigToolKind::WoodAxe, 1, 1.0f, 0.0f));
}

DigToolModel DigToolFactory::GoldenAxe() {
    return MakeTool(DigToolKind::GoldenAxe, 2, 1.0f, TimedToolSeconds);
}

DigToolModel DigToolFactory::LongAxe() {
    return MakeTool(DigToolKind::LongAxe, 1, 2.0f, TimedToolSeconds);
}

// Only the power carries over: replacing a golden axe of power 2 gives power 2, range 2 and a full
// 60 seconds.
DigToolModel DigToolFactory::LongAxe(const DigToolModel& tool) {
    return MakeTool(DigToolKind::LongAxe, tool.Power, 2.0f, TimedToolSeconds);
}
