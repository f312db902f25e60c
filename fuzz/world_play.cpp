// Any bytes as a world document; one that the game accepts is played: a fresh game on it starts
// at once, the bot plays two game minutes at a coarse step, the game
// saves, and the save must load again. Nothing a world the rules accept holds may crash the game,
// trip a sanitizer or leave a save the next start refuses.
//
// One world serves every input: each input discards the game before it, unsaved, and loads the game
// scene again on its own document, as resetting the progress does. A load in a world that draws
// nothing meshes no ground and reads each sound's length only once: a played input costs little
// beyond its 800 frames (some tens of milliseconds under the sanitizers), a refused one well under
// a millisecond.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "LoadProgress.h"
#include "ScratchFolder.h"
#include "app/AppOptions.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/HeadlessSession.h"
#include "assembly/GameSceneLoader.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "loop/GameState.h"
#include "persistence/GameConfigDocument.h"
#include "persistence/GameConfigPrefetch.h"
#include "persistence/GameConfigService.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/SaveGameProgressCommand.h"
#include "persistence/WorldValueRules.h"

namespace fs = std::filesystem;

namespace {

// A coarse step keeps the frames few; the bot still walks, digs, pays and exchanges at it.
constexpr float Step = 0.15f;
// A game starts on its first frames; one that is not up after ten seconds never will be.
constexpr int MaxLoadingFrames = static_cast<int>(10.0f / Step);
constexpr int PlayFrames = static_cast<int>(120.0f / Step);

std::unique_ptr<ScratchFolder> gScratch;
long gInputs = 0;
long gPlayed = 0;
std::unique_ptr<engine::World> gWorld;
fs::path gSave;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::vector<unsigned char> bytes;
    engine::ReadWholeFile(path, bytes);
    return bytes;
}

// The game once it has started: playing, or paused under a panel or an advertisement.
GameContext* StartedGame() {
    GameContext* game = gWorld->FindObjectOfType<GameContext>();
    const bool started =
        game && game->PlayerModel && (game->State == GameState::Playing || game->State == GameState::Paused);
    return started ? game : nullptr;
}

// Ends the game before, without saving it, and starts a fresh one on `config`. The scene is loaded
// at once rather than through the loading screen, whose two seconds would be most of an input.
void StartFreshGame(GameConfig config) {
    if (GameContext* before = gWorld->FindObjectOfType<GameContext>()) {
        before->IsProgressDiscarded = true;
    }
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(gSave.parent_path(), ignored)) {
        if (entry.path().filename().string().starts_with(gSave.filename().string())) {
            fs::remove(entry.path(), ignored);
        }
    }
    GameConfigService service(gWorld->Get<engine::Platform>());
    gWorld->Get<GameConfigPrefetch>().Keep(service.DocumentPath(), std::move(config));
    gWorld->LoadScene(GameSceneLoader::GameSceneName);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gScratch = std::make_unique<ScratchFolder>("play");
    AppOptions folders;
    folders.dataDir = gScratch->Path() / "data";
    const char* content = std::getenv("TIMBER_FUZZ_CONTENT_DIR");
    folders.contentDir = content ? fs::path(content) : fs::path(TIMBER_SOURCE_CONTENT_DIR);
    gWorld = std::make_unique<engine::World>();
    // What a game logs is not what is looked at here: a fuzzed world logs its missing scene entries
    // every frame. The log file in the scratch folder keeps them.
    gWorld->Get<engine::Log>().SetEchoMessages(false);
    gWorld->Get<engine::Log>().SetEchoErrors(false);
    ApplyCommonOptions(folders, *gWorld);
    GameContext::SetSeedOverride(*gWorld, 1);
    autoplay::PrepareAdNetwork(*gWorld, engine::sdk::AdPolicy::Watch);
    gSave = folders.dataDir / GameProgressSerializationService::LocalFilePath();
    GameSceneLoader::RegisterScenes(*gWorld);
    // How many of the inputs were worlds the game played, for whoever tunes the target.
    std::atexit([] { std::fprintf(stderr, "world_play: %ld of %ld inputs played\n", gPlayed, gInputs); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++gInputs;
    GameConfig config;
    try {
        config = GameConfigDocument::Parse(std::span<const std::uint8_t>(data, size));
    } catch (const GameConfigError&) {
        return -1; // no document: nothing to play, nothing to keep
    }
    if (!WorldValueRules::RefusedValues(config).empty()) {
        return -1; // the game refuses it at the start
    }
    ++gPlayed;
    StartFreshGame(std::move(config));
    GameContext* game = nullptr;
    for (int frame = 0; frame < MaxLoadingFrames && !(game = StartedGame()); ++frame) {
        gWorld->Step(Step);
    }
    if (!game) {
        std::abort(); // an accepted world never started
    }
    autoplay::AutoplayBot bot(*gWorld);
    for (int frame = 0; frame < PlayFrames; ++frame) {
        bot.BeforeFrame();
        gWorld->Step(Step);
    }
    game = StartedGame();
    if (!game) {
        std::abort(); // the game left play by itself
    }
    game->SaveGameProgressCommand->Execute();
    if (LoadProgress(ReadFile(gSave)) == nullptr) {
        std::abort(); // the game saved what its next start refuses
    }
    return 0;
}
