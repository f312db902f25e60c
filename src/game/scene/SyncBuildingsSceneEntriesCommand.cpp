#include "scene/SyncBuildingsSceneEntriesCommand.h"

#include <fmt/format.h>

#include "core/EnumNames.h"
#include "engine/platform/Log.h"
#include "loop/GameContext.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/IslandSceneEntry.h"
#include "scene/ScenePop.h"
#include "scene/SyncBuildingSceneEntryProgressCommand.h"
#include "scene/SyncSawmillsSceneEntriesCommand.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"

void SyncBuildingsSceneEntriesCommand::Execute() {
    GameContext& context = Context();
    const BuildingSceneEntriesGroup* group = context.BuildingSceneEntriesGroup;
    GameBuildingsModel& model = *context.BuildingsModel;
    const std::vector<BuildingModel*>& buildings = model.GetBuildings();
    // The flagged ones, in the world's order.
    model.TakeDirty([&](int index) {
        BuildingModel* building = buildings[static_cast<std::size_t>(index)];
        if (!building->IsDirty) {
            return;
        }
        BuildingSceneEntry* entry =
            group ? group->GetEntry(static_cast<int>(building->Kind), building->Id) : nullptr;
        if (!entry) {
            Context().GetWorld().Get<engine::Log>().Error(
                fmt::format("Missing scene entry for {0}-{1}", EnumName(building->Kind), building->Id));
            // Flagged still: looked for again next frame.
            building->IsDirty = true;
            return;
        }
        context.SyncBuildingSceneEntryProgressCommand->Building = building;
        context.SyncBuildingSceneEntryProgressCommand->Entry = entry;
        context.SyncBuildingSceneEntryProgressCommand->Execute();
        context.SyncSawmillsSceneEntriesCommand->Building = building;
        context.SyncSawmillsSceneEntriesCommand->Entry = entry;
        context.SyncSawmillsSceneEntriesCommand->Execute();
        // The first island is never revealed: it is open from the start.
        ShowIfRevealed(*entry, building->IsVisible || building->IsOpen);
        building->IsDirty = false;
    });
}

void SyncBuildingsSceneEntriesCommand::ShowIfRevealed(BuildingSceneEntry& entry, bool visible) {
    if (entry.IsVisible() == visible) {
        return;
    }
    entry.SetIsVisible(visible);
    // Every entry is placed shown, so one that comes back was hidden here: a rule revealed it. An
    // island rises from the sea instead.
    if (visible) {
        if (auto* island = dynamic_cast<IslandSceneEntry*>(&entry)) {
            island->Emerge();
        } else {
            ScenePop::PopIn(entry.Object());
        }
    }
}
