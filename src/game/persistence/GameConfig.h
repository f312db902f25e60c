#pragma once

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

struct GameConfig {
    std::vector<ResourceConfig> Resources;
    std::vector<BuildingConfig> Buildings;
    std::vector<TutorialPhaseConfig> TutorialPhases;
    std::vector<ConfigPair> PairedConfigs;

    friend bool operator==(const GameConfig&, const GameConfig&) = default;
};
