/*
 * Takes a snapshot of the game in a world and formats it as JSON or as text. Capture copies plain
 * values out of the models, so ToJson and ToText work from the summary's own members and do not
 * touch the world. Capture leaves the frame count, the times and the offers alone; the timing is
 * printed even when no game was found.
 */
#include "app/SimulationSummary.h"

#include <fmt/format.h>

#include "app/SaveDumpJson.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/GameTutorialModel.h"
#include "models/TutorialPhase.h"
#include "services/DeviceAnalyzer.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/ResourceKind.h"

bool SimulationSummary::Capture(engine::World& world) {
    const GameContext* game = world.FindObjectOfType<GameContext>();
    if (!game || !game->PlayerModel) {
        // Nothing has been written yet, so a failed capture leaves the summary as it was, hasGame
        // included.
        return false;
    }
    hasGame = true;
    const GamePlayerModel& player = *game->PlayerModel;
    level = player.Level.Value();
    experience = player.Experience.Value();
    coins = player.GetResource(ResourceKind::Coins).Amount.Value();
    wood = player.GetResource(ResourceKind::Wood).Amount.Value();

    // Cleared so that a second capture replaces the counts instead of appending to them.
    openBuildings.clear();
    // Each named kind gets an entry, also with a count of 0: ToJson prints those, ToText skips
    // them.
    for (const auto& [kind, name] : EnumNames<BuildingKind>::Entries) {
        int count = 0;
        for (const BuildingModel* building : game->BuildingsModel->GetBuildings()) {
            count += building->IsOpen && building->Kind == kind ? 1 : 0;
        }
        openBuildings.emplace_back(std::string(name), count);
    }
    // The last phase stays the model's active one once completed; the tutorial is over then.
    const TutorialPhase* phase = game->TutorialModel->ActivePhase;
    tutorialPhase = phase && !phase->IsCompleted ? std::optional<int>(phase->Id) : std::nullopt;
    if (const DeviceAnalyzer* analyzer = game->GetDeviceAnalyzer()) {
        devicePerformance = EnumToString(analyzer->TotalPerformance);
    }
    return true;
}

std::string SimulationSummary::ToJson() const {
    SaveDumpJson json;
    json.BeginObject();
    json.Field("Level", level);
    json.Field("Experience", experience);
    json.Field("Coins", coins);
    json.Field("Wood", wood);
    json.Key("OpenBuildings");
    json.BeginObject();
    for (const auto& [kind, count] : openBuildings) {
        json.Field(kind, count);
    }
    json.EndObject();
    if (tutorialPhase) {
        json.Field("TutorialPhase", *tutorialPhase);
    } else {
        // Written as null rather than left out, so the key is there whether or not a phase is
        // running.
        json.Key("TutorialPhase");
        json.Null();
    }
    // The writer takes numbers as int or float, hence the casts. The 1,000,000,000 frames Simulate
    // allows at most still fit a 32-bit int.
    json.Field("Frames", static_cast<int>(frames));
    json.Field("GameSeconds", static_cast<float>(gameSeconds));
    json.Field("WallSeconds", static_cast<float>(wallSeconds));
    json.Field("DevicePerformance", devicePerformance);
    json.Field("OffersAccepted", offersAccepted);
    json.Field("OffersDeclined", offersDeclined);
    json.EndObject();

    return json.Text();
}

std::string SimulationSummary::ToText() const {
    // The test on wallSeconds avoids a division by zero; 60 game seconds in 0.5 s print as 120
    // times real time.
    const std::string timing =
        fmt::format("{} frames, {:.1f} game seconds in {:.2f} s ({:.0f} times real time)", frames,
                    gameSeconds, wallSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
    if (!hasGame) {
        return timing;
    }
    std::string open;
    for (const auto& [kind, count] : openBuildings) {
        if (count > 0) {
            // The comma goes before each part but the first, so counts of 2, 0 and 1 give two
            // parts and one comma.
            open += fmt::format("{}{} {}", open.empty() ? "" : ", ", count, kind);
        }
    }
    return fmt::format("Level {} ({} experience), {} coins, {} wood; open: {}; tutorial phase: {}\n{}", level,
                       experience, coins, wood, open.empty() ? "none" : open,
                       tutorialPhase ? std::to_string(*tutorialPhase) : "done", timing);
}
