#pragma once

#include <vector>

#include "core/Vec.h"
#include "loop/GameCommandBase.h"
#include "world/ModelIndexes.h"

class BuildingModel;

// Makes open buildings work while the avatar stands at their front facing them: the exchange shop
// exchanges wood for coins, a sawmill hands over its wood, the upgrade shop opens its screen. The
// work is paced by the operations model it shares with the payment of buildings.
class InteractWithBuildingsCommand : public GameCommandBase {
public:
    // Reach in world units.
    static constexpr float Accuracy = 3.5f;
    // Least time between two activate-building reports, shared by all buildings.
    static constexpr float SendAnalyticsTimeout = 5.0f;
    // How closely (as a cosine, about 25.8 degrees) the avatar must stand on the building's front
    // axis and face the building.
    static constexpr float FrontCosine = 0.9f;

    explicit InteractWithBuildingsCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

    // Whether an avatar at `position` facing `forward` stands at the front of `building`.
    static bool IsAtFront(const BuildingModel& building, Vec3 position, Vec3 forward);

private:
    void Work(BuildingModel& building);
    void ReportActivation(const BuildingModel& building, float tick);

    // The buildings the pass must look at, by position in the world's list: those near the
    // avatar and those activated too recently to act again (they hold up the pass).
    void FindCandidates(float tick);

    float _lastSendAnalyticsTime = 0.0f;
    NearModels _near;
    std::vector<int> _candidates;
    // Activated and perhaps still waiting, for the list of this model at this version.
    std::vector<int> _recent;
    const void* _recentModel = nullptr;
    unsigned _recentVersion = 0;
};
