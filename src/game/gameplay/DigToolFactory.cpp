/*
 * Routes every axe through one helper, which gives them all the same recharge.
 */
#include "gameplay/DigToolFactory.h"

namespace {
std::unique_ptr<DigToolModel> MakeTool(DigToolKind kind, int power, float range, float duration) {
    auto tool = std::make_unique<DigToolModel>();
    tool->Kind = kind;
    tool->Power = power;
    tool->Range = range;
    tool->Recharge = 1.0f;
    tool->Duration = duration;
    return tool;
}

constexpr float TimedToolSeconds = 60.0f;
} // namespace

std::unique_ptr<DigToolModel> DigToolFactory::CreateWoodAxe() {
    return MakeTool(DigToolKind::WoodAxe, 1, 1.0f, 0.0f);
}

std::unique_ptr<DigToolModel> DigToolFactory::CreateGoldenAxe() {
    // DigResourcesCommand ignores this power of 2 on trees: a golden axe takes all the tree still
    // holds.
    return MakeTool(DigToolKind::GoldenAxe, 2, 1.0f, TimedToolSeconds);
}

std::unique_ptr<DigToolModel> DigToolFactory::CreateLongAxe() {
    return MakeTool(DigToolKind::LongAxe, 1, 2.0f, TimedToolSeconds);
}

std::unique_ptr<DigToolModel> DigToolFactory::CreateLongAxe(const DigToolModel& tool) {
    // Only the power carries over: a tool of power 3 gives a long axe of 3, not 1.
    return MakeTool(DigToolKind::LongAxe, tool.Power, 2.0f, TimedToolSeconds);
}
