#include "gameplay/DigResourcesCommand.h"

#include <algorithm>

#include "loop/GameContext.h"
#include "models/DigToolKind.h"
#include "models/DigToolModel.h"
#include "models/GameDropModel.h"
#include "models/GamePlayerModel.h"
#include "services/CrossContext.h"
#include "services/SendCollectResourceAnalyticsCommand.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

namespace {

// The grid is asked a little wider than the reach, so a rounding cannot leave out what the exact
// test below lets in.
constexpr float NearSlack = 1.0f;

bool IsInReachAndInFront(const ResourceModel& resource, Vec3 position, Vec3 forward, float range) {
    if (Vec3::Distance(position, resource.Position) - range > DigResourcesCommand::ReachMargin) {
        return false;
    }
    return Vec3::Dot(forward, resource.Position - position) > DigResourcesCommand::MinFacing;
}

} // namespace

void DigResourcesCommand::Execute() {
    GamePlayerModel& player = *Context().PlayerModel;
    const Vec3 position = player.Position;
    const Vec3 forward = player.Forward;
    const DigToolModel& tool = *player.ActiveDigTool;
    bool isTreeInRange = false;

    // Those the reach test can pass, in the world's order: the swing and the drops' random draws
    // keep their order.
    GameResourcesModel& model = *Context().ResourcesModel;
    model.FindNear(position, tool.Range + ReachMargin + NearSlack, _near);
    const std::vector<ResourceModel*>& resources = model.GetResources();
    for (const int index : _near) {
        ResourceModel* resource = resources[static_cast<std::size_t>(index)];
        if (!resource->IsVisible || !IsInReachAndInFront(*resource, position, forward, tool.Range) ||
            resource->Amount.Value() <= 0) {
            continue;
        }
        bool isDug = false;
        if (resource->Kind == ResourceKind::ChestWood) {
            EmptyChest(*resource);
            isDug = true;
        } else if (resource->Kind == ResourceKind::Tree) {
            isDug = HitTree(*resource, tool, isTreeInRange);
        }
        if (isDug && resource->Amount.Value() == 0) {
            ReportEmptied(*resource);
        }
    }

    player.IsTreeInRange = isTreeInRange;
    player.IsHit = false;
}

void DigResourcesCommand::EmptyChest(ResourceModel& chest) {
    const float tick = Context().Tick();
    int remaining = chest.Amount.Value();
    Context().ResourcesModel->DigResource(chest, remaining, tick);
    // A chest pours out in three lots and a remainder. Chests of one or two units would give an
    // empty lot, so they come out one unit at a time.
    const int chunk = std::max(1, remaining / 3);
    while (remaining > 0) {
        const int units = std::min(chunk, remaining);
        Context().DropModel->RegisterDrop(Context().Random, tick, chest.Position, units);
        remaining -= units;
    }
}

bool DigResourcesCommand::HitTree(ResourceModel& tree, const DigToolModel& tool, bool& isTreeInRange) {
    GamePlayerModel& player = *Context().PlayerModel;
    const float tick = Context().Tick();
    // Only the first tree in reach can find the tool ready; the swing serves them all.
    if (player.TryUseDigTool(tick)) {
        isTreeInRange = true;
    }
    if (!player.IsHit) {
        return false;
    }
    // The golden axe fells a tree at one blow. The drop is reckoned on the power even where the
    // tree held less.
    const int power = tool.Kind == DigToolKind::GoldenAxe ? tree.Amount.Value() : tool.Power;
    Context().ResourcesModel->DigResource(tree, power, tick);
    Context().DropModel->RegisterDrop(Context().Random, tick, tree.Position, power);
    return true;
}

void DigResourcesCommand::ReportEmptied(const ResourceModel& resource) {
    SendCollectResourceAnalyticsCommand& report = *Context().SharedContext().CollectResource;
    report.Kind = resource.Kind;
    report.TotalAmount = resource.TotalAmount.Value();
    report.Execute();
}
