#pragma once

#include <optional>
#include <vector>

#include "core/Vec.h"

// The world as the level designers author it: every tree and chest, every building with its place,
// price and level requirement, the tutorial's phases and which building reveals what. Plain
// records; kinds stay plain numbers so a value the game does not know survives a round trip.
//
// Each record's field table is in the shape of the stored models' (see RecordIO.h), in the order
// the document's elements are written: `io.Field(name, field)` for a number, a flag, an optional
// number or a nested record (a Vec3 is one, of X, Y and Z), and `io.List(name, items, itemElement)`
// for a list. A list's third argument is what its format must know of one item: a stored model's
// gives the fewest bytes an item takes, so that a count that cannot fit is refused; the document's
// gives the element each item is written as. GameConfigDocument reads and writes by these tables.

// How the document writes a list that holds nothing: as an empty wrapper element, or not at all (an
// element that came after the document's first form is left out, so that a document without it is
// written back as it always was).
enum class EmptyList { Written, LeftOut };

// A world resource, or one cost of a building (then only Kind and Amount, the price, count).
struct ResourceConfig {
    int Id = 0;
    int Kind = 0;
    int Amount = 0;
    Vec3 Position{};
    Vec3 Forward{};

    friend bool operator==(const ResourceConfig&, const ResourceConfig&) = default;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("Kind", self.Kind);
        io.Field("Amount", self.Amount);
        io.Field("Position", self.Position);
        io.Field("Forward", self.Forward);
    }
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

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("Kind", self.Kind);
        io.Field("Position", self.Position);
        io.Field("Forward", self.Forward);
        io.Field("LevelRequirement", self.LevelRequirement);
        io.Field("IsAllowedToOpenForAds", self.IsAllowedToOpenForAds);
        io.List("Costs", self.Costs, "ResourceConfig");
    }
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

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Kind", self.Kind);
        io.Field("OriginKind", self.OriginKind);
        io.Field("OriginId", self.OriginId);
        io.Field("PairedKind", self.PairedKind);
        io.Field("PairedId", self.PairedId);
    }
};

struct TutorialActionConfig {
    int Id = 0;
    int Kind = 0;
    int TargetType = 0;
    int TargetKind = 0;
    int TargetId = 0;
    float Duration = 0.0f;

    friend bool operator==(const TutorialActionConfig&, const TutorialActionConfig&) = default;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("Kind", self.Kind);
        io.Field("TargetType", self.TargetType);
        io.Field("TargetKind", self.TargetKind);
        io.Field("TargetId", self.TargetId);
        io.Field("Duration", self.Duration);
    }
};

struct TutorialConditionConfig {
    int Id = 0;
    int Kind = 0;
    int TargetKind = 0;
    int TargetId = 0;
    bool IsBlockable = false;

    friend bool operator==(const TutorialConditionConfig&, const TutorialConditionConfig&) = default;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("Kind", self.Kind);
        io.Field("TargetKind", self.TargetKind);
        io.Field("TargetId", self.TargetId);
        io.Field("IsBlockable", self.IsBlockable);
    }
};

struct TutorialPhaseConfig {
    int Id = 0;
    std::vector<TutorialActionConfig> Actions;
    std::vector<TutorialConditionConfig> Conditions;

    friend bool operator==(const TutorialPhaseConfig&, const TutorialPhaseConfig&) = default;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.List("Actions", self.Actions, "TutorialActionConfig");
        io.List("Conditions", self.Conditions, "TutorialConditionConfig");
    }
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

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Kind", self.Kind);
        io.Field("Level", self.Level);
        io.Field("Value", self.Value);
        io.Field("Price", self.Price);
        io.Field("IsFreeUpgradeAvailable", self.IsFreeUpgradeAvailable);
    }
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

    // The economy's elements come last and are written only when the document sets them, so a
    // document without them reads, and is written back, as it always was.
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.List("Resources", self.Resources, "ResourceConfig");
        io.List("Buildings", self.Buildings, "BuildingConfig");
        io.List("TutorialPhases", self.TutorialPhases, "TutorialPhaseConfig");
        io.List("PairedConfigs", self.PairedConfigs, "ConfigPair");
        io.Field("ExchangeWoodRate", self.ExchangeWoodRate);
        io.Field("ExchangeCoinRate", self.ExchangeCoinRate);
        io.List("Upgrades", self.Upgrades, "UpgradeConfig", EmptyList::LeftOut);
    }
};
