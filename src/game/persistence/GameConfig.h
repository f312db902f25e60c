#pragma once

#include <optional>
#include <vector>

#include "core/Vec.h"

// The world as the level designers author it: every tree and chest, every building with its place,
// price and level requirement, the tutorial's phases and which building reveals what. Plain
// records; kinds stay plain numbers so a value the game does not know survives a round trip.

// A world resource, or one cost of a building (then only Kind and Amount, the price, count).
struct ResourceConfig {
    int Id = 0;
    int Kind = 0;
    int Amount = 0;
    Vec3 Position{};
    Vec3 Forward{};

    friend bool operator==(const ResourceConfig&, const ResourceConfig&) = default;
};

struct BuildingConfig {
    int Id = 0;
    int Kind = 0;
    Vec3 Position{};
    Vec3 Forward{};
    int LevelRequirement = 0;
    bool IsAllowedToOpenForAds = false;
    std::vector<ResourceConfig> Costs;

    friend bool operator==(const BuildingConfig&, const BuildingConfig&) = default;
};

// Opening the origin building reveals the paired building (BuildingToBuilding) or world resource
// (BuildingToResource).
struct ConfigPair {
    int Kind = 0;
    int OriginKind = 0;
    int OriginId = 0;
    int PairedKind = 0;
    int PairedId = 0;

    friend bool operator==(const ConfigPair&, const ConfigPair&) = default;
};

struct TutorialActionConfig {
    int Id = 0;
    int Kind = 0;
    int TargetType = 0;
    int TargetKind = 0;
    int TargetId = 0;
    float Duration = 0.0f;

    friend bool operator==(const TutorialActionConfig&, const TutorialActionConfig&) = default;
};

struct TutorialConditionConfig {
    int Id = 0;
    int Kind = 0;
    int TargetKind = 0;
    int TargetId = 0;
    bool IsBlockable = false;

    friend bool operator==(const TutorialConditionConfig&, const TutorialConditionConfig&) = default;
};

struct TutorialPhaseConfig {
    int Id = 0;
    std::vector<TutorialActionConfig> Actions;
    std::vector<TutorialConditionConfig> Conditions;

    friend bool operator==(const TutorialPhaseConfig&, const TutorialPhaseConfig&) = default;
};

// One level of an upgrade in the table a new game starts with. Level 1 of each kind is owned from
// the start; its value takes no effect until a higher level replaces it.
struct UpgradeConfig {
    int Kind = 0;
    int Level = 0;
    float Value = 0.0f;
    // In coins.
    int Price = 0;
    // The shop may offer the level for a video.
    bool IsFreeUpgradeAvailable = false;

    friend bool operator==(const UpgradeConfig&, const UpgradeConfig&) = default;
};

struct GameConfig {
    std::vector<ResourceConfig> Resources;
    std::vector<BuildingConfig> Buildings;
    std::vector<TutorialPhaseConfig> TutorialPhases;
    std::vector<ConfigPair> PairedConfigs;
    // The economy's knobs. A document without them plays with the game's own values: an exchange
    // lot of 10 wood for 5 coins and the built-in upgrade table. The rates hold for every game (no
    // save keeps them); the table only for a new game, since a save keeps the table it started with.
    std::optional<int> ExchangeWoodRate;
    std::optional<int> ExchangeCoinRate;
    // Empty: the built-in table.
    std::vector<UpgradeConfig> Upgrades;

    friend bool operator==(const GameConfig&, const GameConfig&) = default;
};
