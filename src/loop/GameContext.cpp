/*
 * Drives the game through its life cycle. Awake calls the creation steps in a fixed order, from
 * models to routers, Start sets the first state and the frame rate, Update executes the tick
 * commands in list order, and OnDestroy empties that list. A seed override reaches only contexts
 * constructed after it was set.
 */
#include "loop/GameContext.h"

namespace {
std::optional<std::uint64_t>& SeedOverride() {
    // Built on first use, so the override can be set before a context exists.
    static std::optional<std::uint64_t> seed;
    return seed;
}
} // namespace

GameContext::GameContext() {
    if (SeedOverride()) {
        Random.Seed(*SeedOverride());
    }
}

GameContext::~GameContext() = default;

void GameContext::SetSeedOverride(std::optional<std::uint64_t> seed) { SeedOverride() = seed; }

CrossContext& GameContext::SharedContext() const { return CrossContext::SharedInstance(GetWorld()); }

void GameContext::ResolveDependencies() { SubContextBase::ResolveDependencies(); }

void GameContext::Awake() {
    SubContextBase::Awake();
    CreateModels();
    CreateCommands();
    CreateTickCommands();
    CreateServices();
    CreateRouters();
}

void GameContext::CreateModels() {}

void GameContext::CreateCommands() {}

void GameContext::CreateTickCommands() {
    TickCommands.clear();
    TickCommands.reserve(27);
}

void GameContext::CreateServices() {}

void GameContext::CreateRouters() {}

void GameContext::Start() {
    SubContextBase::Start();
    State = GameState::FirstUpdate;
    GetWorld().SetTargetFrameRate(30);
}

void GameContext::Update() {
    SubContextBase::Update();
    for (std::size_t i = 0; i < TickCommands.size(); ++i) {
        TickCommands[i]->Execute();
    }
    // Changed after the loop, so the commands of the first frame still find FirstUpdate.
    if (State == GameState::FirstUpdate) {
        State = GameState::Playing;
    }
}

void GameContext::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // Saving joins here with the progress file.
    }
}

void GameContext::OnDestroy() {
    SubContextBase::OnDestroy();
    State = GameState::Dispose;
    ReleaseAll();
}

void GameContext::ReleaseAll() { TickCommands.clear(); }
