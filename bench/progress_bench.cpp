// What saving the progress of a mid-game world and building the world from the shipped
// configuration document cost: the progress records written into the file's 64000-byte buffer,
// the whole save as the game makes it on losing focus or by itself during play (in the shipped and
// the hundredfold world), a frame with and without that save, the records read back into fresh
// models, the document read and parsed, and the document applied to fresh models.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchDataDirectory.h"
#include "HeadlessGame.h"
#include "WalkingLoop.h"
#include "engine/scene/World.h"
#include "gameplay/OpenBuildingCommand.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/GameTutorialModel.h"
#include "persistence/GameConfig.h"
#include "persistence/GameConfigService.h"
#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressModels.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/LoadGameConfigCommand.h"
#include "persistence/SaveGameProgressCommand.h"
#include "world/BuildingKind.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceKind.h"

namespace {

// Six minutes of chopping on the first island, then the first three islands with their bridges,
// shops, sawmill and well opened, and wood and coins in hand: every stored model holds records.
class MidGame {
public:
    explicit MidGame(const std::filesystem::path& content = TIMBER_SOURCE_CONTENT_DIR) : _game(content) {
        WalkingLoop loop(_game.Input(), _game.Context());
        loop.Walk(_game, 6 * 60 * 30);
        GameContext& context = _game.Context();
        struct Key {
            BuildingKind kind;
            int id;
        };
        for (Key key :
             {Key{BuildingKind::Bridge, 1}, Key{BuildingKind::Island, 2}, Key{BuildingKind::ExchangeShop, 1},
              Key{BuildingKind::Sawmill, 1}, Key{BuildingKind::Well, 1}, Key{BuildingKind::Bridge, 2},
              Key{BuildingKind::Island, 3}}) {
            context.OpenBuildingCommand->Kind = key.kind;
            context.OpenBuildingCommand->Id = key.id;
            context.OpenBuildingCommand->IsAddExperience = true;
            context.OpenBuildingCommand->Execute();
        }
        context.PlayerModel->CollectResource(ResourceKind::Wood, 150);
        context.PlayerModel->CollectResource(ResourceKind::Coins, 60);
        loop.Walk(_game, 30 * 30);
    }

    GameContext& Context() { return _game.Context(); }
    void Frame() { _game.Frame(); }

private:
    HeadlessGame _game;
};

// The progress records of the mid-game world written into the file's buffer; "bytes" is how much
// of the 64000 they take.
void BM_ProgressSerialize(benchmark::State& state) {
    MidGame game;
    const GameProgressContainer container = MakeProgressContainer(game.Context());
    std::vector<std::uint8_t> buffer(GameProgressSerializationService::NewFileBytes);
    int bytes = 0;
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        bytes = container.Serialize(buffer, 0);
        benchmark::DoNotOptimize(buffer.data());
    }
    allocations.Stop();
    state.counters["bytes"] = bytes;
}
BENCHMARK(BM_ProgressSerialize)->Unit(benchmark::kMicrosecond);

// The whole save on losing focus: the file read back for its length, the records, and the
// atomic replacement of the file.
void BM_ProgressSave(benchmark::State& state) {
    MidGame game;
    SaveGameProgressCommand& save = *game.Context().SaveGameProgressCommand;
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        save.Execute();
    }
}
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMicrosecond);

// The same save in the world of 100 chained copies of the shipped islands, whose records outgrow a
// new file and grow it; "bytes" is the file's length.
void BM_ProgressSaveHundredfoldWorld(benchmark::State& state) {
    MidGame game(std::filesystem::path(TIMBER_BENCH_WORLDS_DIR) / "x100");
    SaveGameProgressCommand& save = *game.Context().SaveGameProgressCommand;
    for (auto _ : state) {
        save.Execute();
    }
    state.counters["bytes"] = static_cast<double>(
        std::filesystem::file_size(game.Context().GameProgressSerializationService->FilePath()));
}
BENCHMARK(BM_ProgressSaveHundredfoldWorld)->Unit(benchmark::kMicrosecond);

// One mid-game frame as the autosave meets it: /0 a frame of play, /1 a frame at whose end the game
// saves because a building opened. The difference is what a save adds to its frame; the disk's
// confirmation of each save is awaited outside the timing, so every save is written in full.
void BM_FrameWithAutosave(benchmark::State& state) {
    MidGame game;
    const bool saves = state.range(0) != 0;
    GameProgressSerializationService& service = *game.Context().GameProgressSerializationService;
    for (auto _ : state) {
        if (saves) {
            game.Context().RequestSave();
        }
        game.Frame();
        state.PauseTiming();
        service.FinishBackgroundWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameWithAutosave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The mid-game records read back into a fresh set of models, as the start-up does twice: once to
// try the file, once into the game's own models.
void BM_ProgressLoad(benchmark::State& state) {
    MidGame game;
    std::vector<std::uint8_t> buffer(GameProgressSerializationService::NewFileBytes);
    int bytes = MakeProgressContainer(game.Context()).Serialize(buffer, 0);
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        state.PauseTiming();
        allocations.Pause();
        auto models = std::make_unique<GameProgressModels>();
        GameProgressContainer container = models->Container();
        allocations.Resume();
        state.ResumeTiming();
        benchmark::DoNotOptimize(container.Deserialize(buffer, 0));
        state.PauseTiming();
        allocations.Pause();
        models.reset();
        allocations.Resume();
        state.ResumeTiming();
    }
    allocations.Stop();
    state.counters["bytes"] = bytes;
}
BENCHMARK(BM_ProgressLoad)->Unit(benchmark::kMicrosecond);

// A game context alone, awake but not started, so that its models stay as created.
class BareContext {
public:
    BareContext() {
        _dataDirectory.Serve(_world);
        _world.RegisterScene("Game",
                             [](engine::World& w) { w.CreateObject("Game").AddComponent<GameContext>(); });
        _world.LoadScene("Game");
        _context = _world.FindObjectOfType<GameContext>();
    }
    ~BareContext() { _world.Shutdown(); }
    BareContext(const BareContext&) = delete;
    BareContext& operator=(const BareContext&) = delete;

    GameContext& Context() { return *_context; }

    // The models the configuration fills, as on a first run.
    void FreshWorldModels() {
        _context->ResourcesModel = std::make_unique<GameResourcesModel>();
        _context->BuildingsModel = std::make_unique<GameBuildingsModel>();
        _context->TutorialModel = std::make_unique<GameTutorialModel>();
    }

private:
    BenchDataDirectory _dataDirectory;
    engine::World _world;
    GameContext* _context = nullptr;
};

// The shipped document read and parsed into a GameConfig.
void BM_ConfigParse(benchmark::State& state) {
    BareContext bare;
    const GameConfigService& service = *bare.Context().GameConfigService;
    std::size_t records = 0;
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        GameConfig config = service.LoadConfig();
        records = config.Buildings.size() + config.Resources.size() + config.TutorialPhases.size() +
                  config.PairedConfigs.size();
        benchmark::DoNotOptimize(records);
    }
    allocations.Stop();
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ConfigParse)->Unit(benchmark::kMicrosecond);

// The configuration load of a first run: LoadGameConfigCommand reads the document and builds
// the buildings, resources, tutorial and pairings into fresh models.
void BM_ConfigLoad(benchmark::State& state) {
    BareContext bare;
    LoadGameConfigCommand& load = *bare.Context().LoadGameConfigCommand;
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        state.PauseTiming();
        allocations.Pause();
        bare.FreshWorldModels();
        allocations.Resume();
        state.ResumeTiming();
        load.Execute();
    }
    allocations.Stop();
    state.counters["buildings"] = static_cast<double>(bare.Context().BuildingsModel->GetBuildings().size());
}
BENCHMARK(BM_ConfigLoad)->Unit(benchmark::kMicrosecond);

} // namespace
