#include "app/SaveDump.h"

#include <memory>

#include "app/SaveDumpJson.h"
#include "core/EnumNames.h"
#include "persistence/GameProgressModels.h"

namespace {
// The member's name, or the bare number when the value names no member.
template <typename E> void EnumField(SaveDumpJson& json, std::string_view key, E value) {
    std::string_view name = EnumName(value);
    if (name.empty()) {
        json.Field(key, static_cast<int>(value));
    } else {
        json.Field(key, name);
    }
}

void WriteResource(SaveDumpJson& json, const ResourceModel& resource) {
    json.BeginObject();
    EnumField(json, "Kind", resource.Kind);
    json.Field("Id", resource.Id);
    json.Field("Position", resource.Position);
    json.Field("Forward", resource.Forward);
    json.Field("Amount", resource.Amount.Value());
    json.Field("TotalAmount", resource.TotalAmount.Value());
    json.Field("IsVisible", resource.IsVisible);
    json.EndObject();
}

template <typename List>
void WriteResources(SaveDumpJson& json, std::string_view key, const List& resources) {
    json.Key(key);
    json.BeginArray();
    for (const auto& resource : resources) {
        WriteResource(json, *resource);
    }
    json.EndArray();
}

template <typename Pair>
void WritePairs(SaveDumpJson& json, std::string_view key, const std::vector<Pair>& pairs) {
    json.Key(key);
    json.BeginArray();
    for (const Pair& pair : pairs) {
        json.BeginObject();
        EnumField(json, "Kind", pair.Kind);
        json.Field("Id", pair.Id);
        json.EndObject();
    }
    json.EndArray();
}

void WriteBuildings(SaveDumpJson& json, const GameBuildingsModel& buildings) {
    json.Key("Buildings");
    json.BeginArray();
    for (const BuildingModel* building : buildings.GetBuildings()) {
        json.BeginObject();
        EnumField(json, "Kind", building->Kind);
        json.Field("Id", building->Id);
        json.Field("Position", building->Position);
        json.Field("Forward", building->Forward);
        json.Field("LevelRequirement", building->LevelRequirement);
        json.Field("IsAllowedToOpenForAds", building->IsAllowedToOpenForAds);
        json.Field("IsOpen", building->IsOpen);
        WriteResources(json, "Costs", building->Costs);
        WritePairs(json, "ChildBuildings", building->ChildBuildings);
        WritePairs(json, "ChildResources", building->ChildResources);
        json.Field("IsVisible", building->IsVisible);
        json.EndObject();
    }
    json.EndArray();
}

void WriteDropList(SaveDumpJson& json, std::string_view key,
                   const std::vector<std::unique_ptr<DropModel>>& drops) {
    json.Key(key);
    json.BeginArray();
    for (const auto& drop : drops) {
        json.BeginObject();
        json.Field("Id", drop->Id);
        EnumField(json, "Kind", drop->Kind);
        json.Field("SpawnPosition", drop->SpawnPosition);
        json.Field("PickupPosition", drop->PickupPosition);
        json.Field("Amount", drop->Amount);
        json.EndObject();
    }
    json.EndArray();
}

void WriteDrop(SaveDumpJson& json, const GameDropModel& drop) {
    json.Key("Drop");
    json.BeginObject();
    json.Field("LastId", drop.LastId());
    WriteDropList(json, "PendingDrop", drop.PendingDrop);
    WriteDropList(json, "PlacedDrop", drop.PlacedDrop);
    json.Field("DropChestChance", drop.DropChestChance);
    json.Field("DropChestCooldown", drop.DropChestCooldown);
    json.Field("DropAxeChance", drop.DropAxeChance);
    json.Field("DropAxeCooldown", drop.DropAxeCooldown);
    json.EndObject();
}

void WritePlayer(SaveDumpJson& json, const GamePlayerModel& player) {
    json.Key("Player");
    json.BeginObject();
    json.Field("Level", player.Level.Value());
    json.Field("Experience", player.Experience.Value());
    json.Field("MaxExperience", player.MaxExperience.Value());
    json.Field("Speed", player.Speed);
    json.Field("MaxWoodCapacity", player.MaxWoodCapacity);
    WriteResources(json, "Resources", player.Resources());
    const DigToolModel& tool = *player.MainDigTool;
    json.Key("MainDigTool");
    json.BeginObject();
    EnumField(json, "Kind", tool.Kind);
    json.Field("Power", tool.Power);
    json.Field("Range", tool.Range);
    json.Field("Duration", tool.Duration);
    json.Field("Recharge", tool.Recharge);
    json.EndObject();
    json.Field("MagnetResourcesPower", player.MagnetResourcesPower);
    json.EndObject();
}

void WriteOffers(SaveDumpJson& json, const GameOffersModel& offers) {
    json.Key("Offers");
    json.BeginArray();
    for (const auto& offer : offers.Offers) {
        json.BeginObject();
        EnumField(json, "Kind", offer->Kind);
        EnumField(json, "State", offer->State);
        json.Field("Amount", offer->Amount);
        json.EndObject();
    }
    json.EndArray();
}

void WriteSawmills(SaveDumpJson& json, const GameSawmillsModel& sawmills) {
    json.Key("Sawmills");
    json.BeginObject();
    json.Field("AccumulateRate", sawmills.AccumulateRate);
    json.Field("AccumulateMax", sawmills.AccumulateMax);
    json.Field("AccumulateCooldown", sawmills.AccumulateCooldown);
    json.Key("Stocks");
    json.BeginArray();
    for (const auto& [id, stock] : sawmills.Stocks()) {
        json.BeginObject();
        json.Field("Id", id);
        json.Key("Resource");
        WriteResource(json, *stock);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void WriteUpgrades(SaveDumpJson& json, const GameUpgradesModel& upgrades) {
    json.Key("Upgrades");
    json.BeginArray();
    for (const auto& upgrade : upgrades.Upgrades()) {
        json.BeginObject();
        EnumField(json, "Kind", upgrade->Kind);
        json.Field("Level", upgrade->Level);
        json.Field("Experience", upgrade->Experience);
        json.Field("Value", upgrade->Value);
        json.Field("Price", upgrade->Price);
        json.Field("IsFreeUpgradeAvailable", upgrade->IsFreeUpgradeAvailable);
        json.Field("IsPurchased", upgrade->IsPurchased);
        json.EndObject();
    }
    json.EndArray();
}

void WriteArrow(SaveDumpJson& json, const TutorialArrow& arrow) {
    json.BeginObject();
    json.Field("Id", arrow.Id);
    EnumField(json, "TargetType", arrow.TargetType);
    json.Field("TargetKind", arrow.TargetKind);
    json.Field("TargetId", arrow.TargetId);
    json.Field("Position", arrow.Position);
    json.EndObject();
}

void WritePhase(SaveDumpJson& json, const TutorialPhase& phase) {
    json.BeginObject();
    json.Field("Id", phase.Id);
    json.Field("IsCompleted", phase.IsCompleted);
    json.Key("Actions");
    json.BeginArray();
    for (const TutorialAction& action : phase.Actions) {
        json.BeginObject();
        json.Field("Id", action.Id);
        EnumField(json, "Kind", action.Kind);
        EnumField(json, "TargetType", action.TargetType);
        json.Field("TargetKind", action.TargetKind);
        json.Field("TargetId", action.TargetId);
        json.Field("Duration", action.Duration);
        json.Field("IsCompleted", action.IsCompleted);
        json.EndObject();
    }
    json.EndArray();
    json.Key("Conditions");
    json.BeginArray();
    for (const TutorialCondition& condition : phase.Conditions) {
        json.BeginObject();
        json.Field("Id", condition.Id);
        EnumField(json, "Kind", condition.Kind);
        json.Field("TargetKind", condition.TargetKind);
        json.Field("TargetId", condition.TargetId);
        json.Field("IsBlockable", condition.IsBlockable);
        json.Field("IsSatisfied", condition.IsSatisfied);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void WriteTutorial(SaveDumpJson& json, const GameTutorialModel& tutorial) {
    json.Key("Tutorial");
    json.BeginObject();
    json.Key("Arrows");
    json.BeginArray();
    // Every arrow read, in file order: the live list drops a repeated id, the file still holds it.
    for (const auto& arrow : tutorial.Arrows) {
        WriteArrow(json, *arrow);
    }
    json.EndArray();
    json.Key("Paths");
    json.BeginArray();
    for (const TutorialPath& path : tutorial.Paths()) {
        json.BeginObject();
        json.Key("FromPoint");
        WriteArrow(json, path.FromPoint);
        json.Key("ToPoint");
        WriteArrow(json, path.ToPoint);
        json.EndObject();
    }
    json.EndArray();
    json.Key("Phases");
    json.BeginArray();
    for (const auto& phase : tutorial.Phases()) {
        WritePhase(json, *phase);
    }
    json.EndArray();
    json.EndObject();
}

// The header as it stands in the file: the game itself ignores the version on reading.
int HeaderField(ConstByteSpan bytes, int offset) {
    std::int32_t value = 0;
    try {
        ByteConverter::FromByteArray(bytes, offset, value);
    } catch (const GameError& e) {
        throw ProgressRecordError("header", offset, e.what());
    }
    return value;
}
} // namespace

std::string DumpProgressFile(ConstByteSpan bytes) {
    int version = HeaderField(bytes, 0);
    int worldId = HeaderField(bytes, 4);
    auto models = std::make_unique<GameProgressModels>();
    GameProgressContainer container = models->Container();
    int bytesRead = container.Deserialize(bytes, 0);

    SaveDumpJson json;
    json.BeginObject();
    json.Field("Version", version);
    json.Field("WorldId", worldId);
    WriteBuildings(json, models->Buildings);
    WriteResources(json, "Resources", models->Resources.GetResources());
    WriteDrop(json, models->Drop);
    WritePlayer(json, models->Player);
    WriteOffers(json, models->Offers);
    WriteSawmills(json, models->Sawmills);
    WriteUpgrades(json, models->Upgrades);
    WriteTutorial(json, models->Tutorial);
    json.Field("BytesRead", bytesRead);
    json.EndObject();
    return json.Text() + "\n";
}
