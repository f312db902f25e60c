/*
 * Keeps the player's progress, wood and coins, and the axe in hand. Experience from every source
 * ends in AddExperience, while pickups and exchanges change the counter that GetResource finds by
 * kind. ActiveDigTool owns nothing: it points either at the permanent axe or at the one object
 * reused for timed axes, so code that replaces the owned axe must set the pointer again. AfterRead
 * does that for a restored game, once it has made sure the counters are complete and unique.
 */
#include "models/GamePlayerModel.h"

#include <fmt/format.h>

#include "core/SaturatingMath.h"
#include "models/DigToolFactory.h"

namespace {
std::unique_ptr<ResourceModel> MakeCounter(ResourceKind kind) {
    return std::make_unique<ResourceModel>(kind, 0, Vec3{}, Vec3{}, 0, 0);
}

// One chance in four, drawn from 0 to 99.
constexpr int DropExperienceDrawLimit = 24;
constexpr int ChestExperience = 2;
constexpr int DigToolExperience = 2;
constexpr int BuildingExperience = 4;
} // namespace

// Members are initialised in their declaration order, and MainDigTool is declared before
// ActiveDigTool, so the pointer is taken from an axe that already exists.
GamePlayerModel::GamePlayerModel()
    : MainDigTool(DigToolFactory::CreateWoodAxe()), ActiveDigTool(MainDigTool.get()) {
    _resources.push_back(MakeCounter(ResourceKind::Coins));
    _resources.push_back(MakeCounter(ResourceKind::Wood));
}

void GamePlayerModel::AddExperience(int amount) {
    // A restored game may hold any experience up to the int range's end; it stays there.
    Experience = SaturatingAdd(Experience.Value(), amount);
    // With 19 of 20 experience, a gain of 4 makes 23: the level rises by one, 3 experience remain
    // and the next limit is 40. A remainder that still reaches the new limit waits for the next
    // call.
    if (Experience.Value() >= MaxExperience.Value()) {
        Level = SaturatingAdd(Level.Value(), 1);
        // Must come before the limit is doubled, since the level just completed cost the old
        // limit.
        Experience = SaturatingSubtract(Experience.Value(), MaxExperience.Value());
        MaxExperience = SaturatingDouble(MaxExperience.Value());
    }
}

void GamePlayerModel::AddExperienceForDrop(::Random& random) {
    // The limit itself counts, so the draws 0 to 24 win: 25 out of 100.
    if (random.Next(0, 100) <= DropExperienceDrawLimit) {
        AddExperience(1);
    }
}

void GamePlayerModel::AddExperienceForChest(::Random& /*random*/) {
    AddExperience(ChestExperience);
}

void GamePlayerModel::AddExperienceForDigTool(::Random& /*random*/) {
    AddExperience(DigToolExperience);
}

void GamePlayerModel::AddExperienceForBuilding(::Random& /*random*/) {
    AddExperience(BuildingExperience);
}

bool GamePlayerModel::TryUseDigTool(float tick) {
    // UseTime belongs to the tool, not the player, so a refused call changes nothing and a tick
    // exactly at the end of the recharge is accepted.
    if (tick < ActiveDigTool->UseTime + ActiveDigTool->Recharge) {
        return false;
    }
    ActiveDigTool->UseTime = tick;
    return true;
}

void GamePlayerModel::SelectMainDigTool() {
    ActiveDigTool = MainDigTool.get();
}

void GamePlayerModel::SelectLongAxe(float tick) {
    HoldTimedTool(ActiveDigTool ? DigToolFactory::LongAxe(*ActiveDigTool) : DigToolFactory::LongAxe(), tick);
}

void GamePlayerModel::SelectGoldenAxe(float tick) {
    HoldTimedTool(DigToolFactory::GoldenAxe(), tick);
}

void GamePlayerModel::HoldTimedTool(const DigToolModel& tool, float tick) {
    // One kept object holds every timed tool in turn (an offer brings one every few minutes). The
    // caller made the new tool's values before this, so a long axe has copied the old one's force.
    if (!_timedDigTool) {
        _timedDigTool = std::make_unique<DigToolModel>();
    }
    *_timedDigTool = tool;
    // Set after the copy, which overwrites every field of the kept object.
    _timedDigTool->PickupTime = tick;
    ActiveDigTool = _timedDigTool.get();
}

int GamePlayerModel::ExchangeResources(ResourceKind fromKind, int fromRate, ResourceKind toKind, int toRate) {
    ResourceModel& from = GetResource(fromKind);
    // Checked before either counter changes. At 10 wood for 5 coins, a player with 12 wood keeps 2
    // and gains 5 coins, while one with 9 keeps all 9.
    if (from.Amount.Value() < fromRate) {
        return 0;
    }
    from.Amount = SaturatingSubtract(from.Amount.Value(), fromRate);
    CollectResource(toKind, toRate);
    return toRate;
}

void GamePlayerModel::CollectResource(ResourceKind kind, int amount) {
    ResourceModel& counter = GetResource(kind);
    counter.Amount = SaturatingAdd(counter.Amount.Value(), amount);
}

ResourceModel& GamePlayerModel::GetResource(ResourceKind kind) const {
    for (const auto& counter : _resources) {
        if (counter->Kind == kind) {
            return *counter;
        }
    }
    throw GameError(fmt::format("The player has no {0} counter", EnumToString(kind)));
}

void GamePlayerModel::AfterRead() {
    for (std::size_t i = 0; i < _resources.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (_resources[j]->Kind == _resources[i]->Kind) {
                throw GameError(fmt::format("The player's {0} counter is stored twice",
                                            EnumToString(_resources[i]->Kind)));
            }
        }
    }
    // A missing counter is added at the end, so after a restore the order may differ from Coins,
    // Wood.
    for (ResourceKind kind : {ResourceKind::Coins, ResourceKind::Wood}) {
        bool present = false;
        for (const auto& counter : _resources) {
            present = present || counter->Kind == kind;
        }
        if (!present) {
            _resources.push_back(MakeCounter(kind));
        }
    }
    ActiveDigTool = MainDigTool.get();
}
