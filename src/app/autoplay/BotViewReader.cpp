/*
 * Copies the game's models into a BotView, so that the bot's decisions work on plain values.
 * Player, drops, arrows and prices are copied afresh on each Read, while buildings and resources
 * are patched entry by entry from the changes their models report. The patching relies on the
 * caller passing the same BotView each time and leaving those two lists alone, because an index
 * into the model's list is also the index into the view's. Whether drop can be reached is
 * remembered per id, until the magnet changes or the drop is gone.
 */
#include "app/autoplay/BotViewReader.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/BotRoute.h"
#include "avatar/PlayerController.h"
#include "core/SaturatingMath.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "loop/GameContext.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "models/GameTutorialModel.h"
#include "models/GameUpgradesModel.h"
#include "models/TutorialArrow.h"
#include "models/UpgradeModel.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceModel.h"

namespace autoplay {

namespace {

void ReadPlayer(const GameContext& context, BotView& view) {
    const GamePlayerModel& player = *context.PlayerModel;
    view.time = context.Tick();
    view.position = player.Position;
    view.facing = player.Forward;
    view.level = player.Level.Value();
    view.wood = player.GetResource(ResourceKind::Wood).Amount.Value();
    view.coins = player.GetResource(ResourceKind::Coins).Amount.Value();
    // Without a tool the range falls back to 1, the value a fresh BotView starts with.
    view.toolRange = player.ActiveDigTool ? player.ActiveDigTool->Range : 1.0f;
    view.magnet = player.MagnetResourcesPower;
}

BotBuilding ReadBuilding(const GameContext& context, const BuildingModel& model) {
    BotBuilding building;
    building.kind = model.Kind;
    building.id = model.Id;
    building.position = model.Position;
    building.forward = model.Forward;
    building.isOpen = model.IsOpen;
    building.isVisible = model.IsVisible;
    building.levelRequirement = model.LevelRequirement;
    for (const auto& cost : model.Costs) {
        // A total of 50 with 20 paid leaves 30 due. A cost paid in full or beyond is skipped, so
        // an excess can't reduce what another cost of the same kind adds.
        const int due = SaturatingSubtract(cost->TotalAmount.Value(), cost->Amount.Value());
        if (due <= 0) {
            continue;
        }
        if (cost->Kind == ResourceKind::Wood) {
            // Costs of one kind add up. Saturating keeps the sum from overflowing, since a
            // negative amount due would read as nothing left to pay.
            building.woodDue = SaturatingAdd(building.woodDue, due);
        } else if (cost->Kind == ResourceKind::Coins) {
            building.coinsDue = SaturatingAdd(building.coinsDue, due);
        } else {
            // Costs already settled were skipped above, so the flag is off again in the first copy
            // made after the last such cost is paid.
            building.otherDue = true;
        }
    }
    if (model.Kind == BuildingKind::Sawmill) {
        if (const ResourceModel* stock = context.SawmillsModel->GetSawmillResource(model.Id)) {
            building.stock = stock->Amount.Value();
        }
    }
    return building;
}

// Zero stands both for nothing found yet and for nothing on sale, which is why prices of zero or
// less are skipped before comparing. Prices of 0, 40 and 25 give 25. Sawmill upgrades count only
// once a sawmill is open.
int CheapestUpgradePrice(const GameContext& context) {
    const bool sawmillUpgradesShown = context.SawmillsModel->IsAnySawmillOpened();
    int cheapest = 0;
    for (const UpgradeModel* next : context.UpgradesModel->NextUpgrades) {
        const bool sawmillKind =
            next->Kind == UpgradeKind::SawmillRate || next->Kind == UpgradeKind::SawmillCapacity;
        if (next->Price <= 0 || (sawmillKind && !sawmillUpgradesShown)) {
            continue;
        }
        if (cheapest == 0 || next->Price < cheapest) {
            cheapest = next->Price;
        }
    }
    return cheapest;
}

int UpgradeLevels(const GameContext& context) {
    int levels = 0;
    for (const UpgradeModel* current : context.UpgradesModel->CurrentUpgrades) {
        levels += current->Level;
    }
    return levels;
}

} // namespace

// The answer is stored under the id alone, so it stands for the position the drop had when first
// asked about.
bool BotViewReader::IsDropReachable(GameContext& context, int id, Vec3 position, float magnet) {
    for (const auto& [known, reachable] : _dropReach) {
        if (known == id) {
            return reachable;
        }
    }
    // Without an avatar there is no floor to test against. The optimistic answer is not stored, so
    // the real test still runs once there is one.
    PlayerController* avatar = context.PlayerController;
    if (!avatar) {
        return true;
    }
    // The avatar tests the cell one step along a direction; stepping from the cell before it
    // tests the cell itself. Its cells sit half a unit above the floor's top.
    const float cellHeight = std::ceil(context.PlayerModel->Position.y) - 0.5f;
    const Vec3 step{1.0f, 0.0f, 0.0f};
    // The search radius is a tenth short of the magnet's: with a magnet of 2 the player must be
    // able to come within 1.8. A true answer from the avatar is taken as the cell having floor.
    const bool reachable = IsReachableFromFloor(position, magnet * 0.9f, [&](Vec3 cell) {
        return avatar->IsCollidesWithFloor(Vec3{cell.x, cellHeight, cell.z} - step, step);
    });
    _dropReach.emplace_back(id, reachable);
    return reachable;
}

// Every change to what the view shows of a building or a resource flags its model: the view
// copies those again, and copies everything only when the list itself changed (a save read,
// another game, another view).
void BotViewReader::ReadBuildings(GameContext& context, BotView& view) {
    GameBuildingsModel& model = *context.BuildingsModel;
    const std::vector<BuildingModel*>& buildings = model.GetBuildings();
    // Another view, another model or another count means the two lists need not line up, and
    // writing by index could hit the wrong entry or run past the end.
    bool whole =
        _buildingsView != &view || _buildingsModel != &model || view.buildings.size() != buildings.size();
    // Called even when everything is copied anyway: the callback then does nothing, and the call
    // serves to bring the cursor along.
    const bool followed = model.FollowChanges(_buildingsCursor, [&](int index) {
        if (!whole) {
            const auto at = static_cast<std::size_t>(index);
            view.buildings[at] = ReadBuilding(context, *buildings[at]);
        }
    });
    // When the changes could not be followed, the list is rebuilt in full, including entries the
    // callback may have refreshed already.
    if (!whole && followed) {
        return;
    }
    // Both pointers are kept for comparison at the next call, not to be read through.
    _buildingsView = &view;
    _buildingsModel = &model;
    view.buildings.clear();
    for (const BuildingModel* building : buildings) {
        view.buildings.push_back(ReadBuilding(context, *building));
    }
}

// Works like ReadBuildings but with a cursor and pointers of its own, so one list can be rebuilt
// while the other is patched. `read` fills BotResource by position, so its values must follow the
// order in which the fields are declared.
void BotViewReader::ReadResources(GameContext& context, BotView& view) {
    GameResourcesModel& model = *context.ResourcesModel;
    const std::vector<ResourceModel*>& resources = model.GetResources();
    const auto read = [](const ResourceModel& resource) {
        return BotResource{resource.Kind, resource.Id, resource.Position, resource.Amount.Value(),
                           resource.IsVisible};
    };
    bool whole =
        _resourcesView != &view || _resourcesModel != &model || view.resources.size() != resources.size();
    const bool followed = model.FollowChanges(_resourcesCursor, [&](int index) {
        if (!whole) {
            const auto at = static_cast<std::size_t>(index);
            view.resources[at] = read(*resources[at]);
        }
    });
    if (!whole && followed) {
        return;
    }
    _resourcesView = &view;
    _resourcesModel = &model;
    view.resources.clear();
    for (const ResourceModel* resource : resources) {
        view.resources.push_back(read(*resource));
    }
}

void BotViewReader::Read(GameContext& context, BotView& view) {
    // Has to come first: the magnet it reads decides below whether the remembered reachability
    // still holds, and is the radius for testing new drop.
    ReadPlayer(context, view);

    ReadBuildings(context, view);
    ReadResources(context, view);
    if (view.magnet != _magnet) {
        _magnet = view.magnet;
        _dropReach.clear();
    }
    // Forget the drop that is gone, so the list stays as short as what lies around.
    const auto& placed = context.DropModel->PlacedDrop;
    std::erase_if(_dropReach, [&](const std::pair<int, bool>& entry) {
        return std::none_of(placed.begin(), placed.end(),
                            [&](const auto& drop) { return drop->Id == entry.first; });
    });
    view.drops.clear();
    for (const auto& drop : placed) {
        // Drop out of reach is listed too, with its flag off: FindDrop still finds it, while
        // NearestDrop passes it over.
        view.drops.push_back({drop->Id, drop->PickupPosition,
                              IsDropReachable(context, drop->Id, drop->PickupPosition, view.magnet)});
    }
    view.arrows.clear();
    for (const TutorialArrow* arrow : context.TutorialModel->LiveArrows()) {
        // BotArrow can only tell a building from a resource, so arrows over anything else are left
        // out.
        if (arrow->TargetType == TutorialTargetType::Building ||
            arrow->TargetType == TutorialTargetType::Resource) {
            // The kind travels as a plain number, and the first field tells ArrowTarget which enum
            // to cast it back to.
            view.arrows.push_back(
                {arrow->TargetType == TutorialTargetType::Building, arrow->TargetKind, arrow->TargetId});
        }
    }
    view.cheapestUpgradePrice = CheapestUpgradePrice(context);
    view.upgradeLevels = UpgradeLevels(context);
    view.adOnScreen = context.GetWorld().Get<engine::sdk::AdNetwork>().Screen().fullScreenType != 0;
    view.exchangeWoodRate = context.OffersModel->ExchangeWoodRate;
    view.exchangeCoinRate = context.OffersModel->ExchangeCoinRate;
}

} // namespace autoplay
