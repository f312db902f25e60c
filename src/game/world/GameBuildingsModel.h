#pragma once

#include <memory>
#include <vector>

#include "world/BuildingModel.h"
#include "world/KindGroupModelBase.h"
#include "world/ModelIndexes.h"

// Every building of the world by (kind, id).
class GameBuildingsModel : public KindGroupModelBase<BuildingModel> {
public:
    BuildingModel& RegisterBuilding(BuildingKind kind, int id, Vec3 position, Vec3 forward,
                                    int levelRequirement, bool isAllowedToOpenForAds,
                                    std::vector<std::unique_ptr<ResourceModel>> costs);
    const std::vector<BuildingModel*>& GetBuildings() const { return GetModels(); }
    // None when no building of that kind was ever registered.
    const std::vector<BuildingModel*>* GetBuildings(BuildingKind kind) const {
        return GetModels(static_cast<int>(kind));
    }
    // Null when the pair is not registered; the group keeps ownership of the model.
    BuildingModel* GetBuilding(BuildingKind kind, int id) const {
        return GetModel(static_cast<int>(kind), id);
    }
    bool IsBuildingExists(BuildingKind kind, int id) const {
        return IsModelAvailable(static_cast<int>(kind), id);
    }

    // Into `found`, ascending: the positions in GetBuildings() of the buildings within `radius`
    // of `center` on the ground, perhaps with a few further off.
    void FindNear(Vec3 center, float radius, NearModels& found) {
        Refresh();
        _grid.Near(GetBuildings(), center, radius, found);
    }
    // Calls visit(index) for each flagged building, by its position in GetBuildings(), ascending.
    template <typename Visit> void TakeDirty(Visit&& visit) {
        Refresh();
        _dirty.Take(GetBuildings(), visit);
    }
    // Calls visit(index) for each position whose flag was set since `cursor` (which it moves on);
    // false, having visited nothing, when the reader must look at every model again: the list
    // changed, or the reader fell too far behind.
    template <typename Visit> bool FollowChanges(std::uint64_t& cursor, Visit&& visit) {
        Refresh();
        return _dirty.Log().Follow(cursor, visit);
    }

private:
    void Refresh() {
        _grid.Refresh(GetBuildings(), ModelsVersion());
        _dirty.Refresh(GetBuildings(), ModelsVersion());
    }

    GroundGrid<BuildingModel> _grid;
    DirtyModels<BuildingModel> _dirty;
};
