/*
 * Merges the configuration document into the models of the game context. Execute loads and checks
 * the document, then hands an accepted one to Apply, whose steps share no state but those models.
 * The pairings look up buildings and resources by kind and id, so they must run after both are
 * registered. Integers from the document are cast to enums without a check here, so a direct
 * caller of Apply must pass a document the rules accept.
 */
#include "persistence/LoadGameConfigCommand.h"

#include <exception>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "models/GameTutorialModel.h"
#include "models/GameUpgradesModel.h"
#include "models/TutorialKinds.h"
#include "models/TutorialPhase.h"
#include "models/UpgradeTable.h"
#include "persistence/ConfigPairKind.h"
#include "persistence/GameConfig.h"
#include "persistence/GameConfigService.h"
#include "persistence/WorldValueRules.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

void LoadGameConfigCommand::Execute() {
    GameConfig config;
    // Only the loading is guarded: an exception from the value rules or from Apply leaves Execute.
    try {
        config = Context().GameConfigService->LoadConfig();
    } catch (const std::exception& error) {
        // The game goes on with what the progress file gave it; nothing is lost on the next save.
        Context().GetWorld().Get<engine::Log>().Error(
            fmt::format("Cannot load the game configuration: {0}", error.what()));
        return;
    }
    // The start refuses such a document before the game loads; a game that loads it all the same
    // goes on with what the progress file gave it.
    if (std::vector<std::string> refused = WorldValueRules::RefusedValues(config); !refused.empty()) {
        // Only the first refused value is logged, however many there are.
        Context().GetWorld().Get<engine::Log>().Error(
            fmt::format("Cannot load the game configuration: {0}", refused.front()));
        return;
    }
    Apply(config);
}

void LoadGameConfigCommand::Apply(const GameConfig& config) {
    AddResources(config);
    AddBuildings(config);
    AddTutorial(config);
    AddPairings(config);
    ApplyEconomy(config);
}

void LoadGameConfigCommand::ApplyEconomy(const GameConfig& config) {
    GameOffersModel& offers = *Context().OffersModel;
    // A rate in the document wins even over a restored one, and an absent rate keeps what the
    // model has: with 5 in the model, a document rate of 8 gives 8 and none leaves 5.
    offers.ExchangeWoodRate = config.ExchangeWoodRate.value_or(offers.ExchangeWoodRate);
    offers.ExchangeCoinRate = config.ExchangeCoinRate.value_or(offers.ExchangeCoinRate);
    // The table is replaced whole, not merged, so a restored game skips this to keep its own
    // levels and their experience. An empty list leaves the model's table as it is.
    if (!IsNewGame || config.Upgrades.empty()) {
        return;
    }
    std::vector<std::unique_ptr<UpgradeModel>> table;
    for (const UpgradeConfig& u : config.Upgrades) {
        table.push_back(CreateUpgradeLevel(static_cast<UpgradeKind>(u.Kind), u.Level, u.Value, u.Price,
                                           u.IsFreeUpgradeAvailable));
    }
    Context().UpgradesModel->ReplaceTable(std::move(table));
}

void LoadGameConfigCommand::AddResources(const GameConfig& config) {
    GameResourcesModel& resources = *Context().ResourcesModel;
    for (const ResourceConfig& r : config.Resources) {
        auto kind = static_cast<ResourceKind>(r.Kind);
        // Kind and id together form the key. A resource already there keeps its own position and
        // amounts, even when the document's have changed.
        if (resources.IsResourceAvailable(kind, r.Id)) {
            continue;
        }
        // A new tree or chest starts full and hidden until its island opens.
        resources.RegisterResource(kind, r.Id, r.Position, r.Forward, r.Amount, r.Amount);
    }
}

void LoadGameConfigCommand::AddBuildings(const GameConfig& config) {
    GameBuildingsModel& buildings = *Context().BuildingsModel;
    for (const BuildingConfig& b : config.Buildings) {
        auto kind = static_cast<BuildingKind>(b.Kind);
        // Skipping the building skips its costs too, so a new price in the document does not reach
        // a building that is already registered.
        if (buildings.IsBuildingExists(kind, b.Id)) {
            continue;
        }
        std::vector<std::unique_ptr<ResourceModel>> costs;
        costs.reserve(b.Costs.size());
        for (const ResourceConfig& c : b.Costs) {
            // Nothing paid yet; the configured amount is the price.
            costs.push_back(std::make_unique<ResourceModel>(static_cast<ResourceKind>(c.Kind), c.Id,
                                                            c.Position, c.Forward, 0, c.Amount));
        }
        buildings.RegisterBuilding(kind, b.Id, b.Position, b.Forward, b.LevelRequirement,
                                   b.IsAllowedToOpenForAds, std::move(costs));
    }
}

void LoadGameConfigCommand::AddTutorial(const GameConfig& config) {
    GameTutorialModel& tutorial = *Context().TutorialModel;
    for (const TutorialPhaseConfig& p : config.TutorialPhases) {
        // A phase that exists is not skipped: its actions and conditions are still merged one by
        // one. If it holds actions 1 and 2 and the document lists 1, 2 and 3, only 3 is added.
        if (!tutorial.IsPhaseExists(p.Id)) {
            tutorial.RegisterPhase(p.Id);
        }
        // The pointer is used without a null check, which relies on the registration just above.
        TutorialPhase& phase = *tutorial.GetPhase(p.Id);
        for (const TutorialActionConfig& a : p.Actions) {
            if (phase.IsActionExists(a.Id)) {
                continue;
            }
            phase.AddAction(a.Id, static_cast<TutorialActionKind>(a.Kind),
                            static_cast<TutorialTargetType>(a.TargetType), a.TargetKind, a.TargetId,
                            a.Duration);
        }
        for (const TutorialConditionConfig& c : p.Conditions) {
            if (phase.IsConditionExists(c.Id)) {
                continue;
            }
            phase.AddCondition(c.Id, static_cast<TutorialConditionKind>(c.Kind), c.TargetKind, c.TargetId,
                               c.IsBlockable);
        }
    }
}

void LoadGameConfigCommand::AddPairings(const GameConfig& config) {
    GameBuildingsModel& buildings = *Context().BuildingsModel;
    GameResourcesModel& resources = *Context().ResourcesModel;
    for (const ConfigPair& pair : config.PairedConfigs) {
        auto originKind = static_cast<BuildingKind>(pair.OriginKind);
        BuildingModel* origin = buildings.GetBuilding(originKind, pair.OriginId);
        // A pair without its origin is logged and dropped, and the remaining pairs still apply.
        if (origin == nullptr) {
            Context().GetWorld().Get<engine::Log>().Error(fmt::format(
                "Missing pair origin building: {0}-{1}", EnumToString(originKind), pair.OriginId));
            continue;
        }
        // The pair's kind decides how PairedKind is read, so the same number can mean a
        // ResourceKind here and a BuildingKind below. A pair of any other kind adds nothing.
        if (pair.Kind == static_cast<int>(ConfigPairKind::BuildingToResource)) {
            auto kind = static_cast<ResourceKind>(pair.PairedKind);
            // A link is added only when the child is registered and not yet linked, so links the
            // origin already has are not doubled. A missing child is passed over without a log
            // line.
            if (resources.GetResource(kind, pair.PairedId) &&
                !origin->IsChildResourceExists(kind, pair.PairedId)) {
                origin->AddChildResource(kind, pair.PairedId);
            }
        } else if (pair.Kind == static_cast<int>(ConfigPairKind::BuildingToBuilding)) {
            auto kind = static_cast<BuildingKind>(pair.PairedKind);
            if (buildings.GetBuilding(kind, pair.PairedId) &&
                !origin->IsChildBuildingExists(kind, pair.PairedId)) {
                origin->AddChildBuilding(kind, pair.PairedId);
            }
        }
    }
}
