/*
 * Assembles one running game and drives it from creation to teardown. Awake makes the models,
 * commands, services and routers; Start loads the settings and the saved game and opens the HUD;
 * Update then runs the tick commands in a fixed order each frame and saves when the autosave is
 * due. The commands and routers get this context by reference and reach each other's work through
 * it. State records how far the game has come, and saving on focus loss or destruction depends on
 * it having left Init.
 */
#include "loop/GameContext.h"

#include "audio/GameSounds.h"
#include "audio/HapticFeedbackCommand.h"
#include "avatar/CalculatePlayerVelocityCommand.h"
#include "avatar/FollowCameraByPlayerCommand.h"
#include "avatar/GameFactories.h"
#include "avatar/ProcessPlayerFallingCommand.h"
#include "avatar/SpawnPlayerCommand.h"
#include "engine/platform/Display.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "gameplay/AccumulateSawmilResourcesCommand.h"
#include "gameplay/ApplyUpgradeCommand.h"
#include "gameplay/BuildStructuresCommand.h"
#include "gameplay/BuyUpgradeCommand.h"
#include "gameplay/DigResourcesCommand.h"
#include "gameplay/DisposePickedUpDropCommand.h"
#include "gameplay/ExchangeWoodToCoinsCommand.h"
#include "gameplay/FreeUpgradeCommand.h"
#include "gameplay/GameOperationsModel.h"
#include "gameplay/GetResourcesFromSawmillCommand.h"
#include "gameplay/InteractWithBuildingsCommand.h"
#include "gameplay/OpenBuildingCommand.h"
#include "gameplay/PickupAllPlacedDropCommand.h"
#include "gameplay/PickupDropCommand.h"
#include "gameplay/RenewResourcesCommand.h"
#include "gameplay/SpawnPendingDropCommand.h"
#include "gameplay/TrackExpidedDigToolsCommand.h"
#include "gameplay/UpgradeSawmillsCommand.h"
#include "gameplay/UtilizeDropCommand.h"
#include "loop/GameCommandBase.h"
#include "loop/GameTags.h"
#include "loop/StartGameCommand.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "models/GameTutorialModel.h"
#include "models/GameUpgradesModel.h"
#include "offers/ActivateAdsWatchedOffers.h"
#include "offers/CheckAndMarkAdsWatchedOffersCommand.h"
#include "offers/PresentPendingOffersCommand.h"
#include "persistence/GameConfigPrefetch.h"
#include "persistence/GameConfigService.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/LoadGameConfigCommand.h"
#include "persistence/ResetProgressCommand.h"
#include "persistence/SaveGameProgressCommand.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/DropSceneEntriesGroup.h"
#include "scene/EnvironmentSceneEntriesGroup.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "scene/SyncBuildingSceneEntryProgressCommand.h"
#include "scene/SyncBuildingsSceneEntriesCommand.h"
#include "scene/SyncDropWithSceneEntriesCommand.h"
#include "scene/SyncExchangedCoinsWithSceneEntriesCommand.h"
#include "scene/SyncPlayerWithSceneEntry.h"
#include "scene/SyncProgressIndicatorsWithSceneEntriesCommand.h"
#include "scene/SyncResourcesWithSceneEntriesCommand.h"
#include "scene/SyncSawmillsSceneEntriesCommand.h"
#include "scene/SyncTutorialArrowSceneEntriesCommand.h"
#include "scene/TutorialSceneEntriesGroup.h"
#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "services/IAdsManager.h"
#include "settings/AdjustQualitySettingsCommand.h"
#include "settings/ApplyGameSettingsCommand.h"
#include "settings/GameSettingsModel.h"
#include "tutorial/TutorialExecuteActionsCommand.h"
#include "tutorial/TutorialFocusCameraCommand.h"
#include "tutorial/TutorialHighlightJoystickCommand.h"
#include "tutorial/TutorialHighlightPathCommand.h"
#include "tutorial/TutorialMarkArrowCommand.h"
#include "tutorial/TutorialOpenCommand.h"
#include "tutorial/TutorialSwitchPhaseCommand.h"
#include "tutorial/TutorialTrackConditionsCommand.h"
#include "tutorial/UpdateTutorialArrowsCommand.h"
#include "ui/CheatsOpenBuildingsCommand.h"
#include "ui/CheatsOpenIslandsCommand.h"
#include "ui/CheatsPanelRouter.h"
#include "ui/GameHUDPanel.h"
#include "ui/GameHUDRouter.h"
#include "ui/OfferPanel.h"
#include "ui/OfferRouter.h"
#include "ui/PanelTypeName.h"
#include "ui/SettingsRouter.h"
#include "ui/TryActivateCheatsCommand.h"
#include "ui/UIManager.h"
#include "ui/UpgradeShopRouter.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

namespace {
// The seed a world gives its game contexts, kept among the world's services.
struct SeedOverride {
    // An empty value means no override, and Awake then leaves the generator as it is.
    std::optional<std::uint64_t> seed;
};
} // namespace

// Defined here rather than in the class because the owned parts are held by unique_ptr, which
// needs their complete types to destroy them; the includes above supply those.
GameContext::GameContext() = default;

GameContext::~GameContext() = default;

// The seed is read once, in Awake, so a change reaches only the contexts of this world that awake
// afterwards. Passing an empty value withdraws an earlier seed.
void GameContext::SetSeedOverride(engine::World& world, std::optional<std::uint64_t> seed) {
    world.Get<SeedOverride>().seed = seed;
}

CrossContext& GameContext::SharedContext() const {
    return CrossContext::SharedInstance(GetWorld());
}

void GameContext::ResolveDependencies() {
    SubContextBase::ResolveDependencies();
    Factories = FindByTag<GameFactories>(GameTags::Factories);
    // All five groups live on the one object tagged "SceneEntriesGroup"; a missing one stays empty.
    BuildingSceneEntriesGroup = FindByTag<::BuildingSceneEntriesGroup>(GameTags::SceneEntriesGroup);
    // The leading :: is needed: inside the class the member of the same name hides the type.
    ResourceSceneEntriesGroup = FindByTag<::ResourceSceneEntriesGroup>(GameTags::SceneEntriesGroup);
    DropSceneEntriesGroup = FindByTag<::DropSceneEntriesGroup>(GameTags::SceneEntriesGroup);
    TutorialSceneEntriesGroup = FindByTag<::TutorialSceneEntriesGroup>(GameTags::SceneEntriesGroup);
    EnvironmentSceneEntriesGroup = FindByTag<::EnvironmentSceneEntriesGroup>(GameTags::SceneEntriesGroup);
}

void GameContext::Awake() {
    // Before anything else draws from the generator.
    if (const SeedOverride* fixed = GetWorld().Find<SeedOverride>(); fixed && fixed->seed) {
        Random.Seed(*fixed->seed);
    }
    // The models are made before the commands and routers that work on them, and the whole tick
    // list exists before the first Update. The banner routine is started last and goes on by
    // itself over later frames.
    SubContextBase::Awake();
    CreateModels();
    CreateCommands();
    CreateTickCommands();
    CreateServices();
    CreateRouters();
    StartRoutine(ShowBannerWhenAllowed());
}

engine::Routine GameContext::ShowBannerWhenAllowed() {
    // The reference is taken once and held across every wait, so this ads manager has to live as
    // long as the routine runs.
    IAdsManager& adsManager = *SharedContext().AdsManager;
    const engine::WaitForSeconds oneSecond{1.0f};
    while (!adsManager.IsInitialized() && !adsManager.CanShowBanner()) {
        co_await oneSecond;
    }
    adsManager.ShowBottomBanner();
}

// These nine hold the game's state. ReleaseAll drops them after the commands and routers, so the
// two lists must be kept in step when a model is added.
void GameContext::CreateModels() {
    PlayerModel = std::make_unique<GamePlayerModel>();
    ResourcesModel = std::make_unique<GameResourcesModel>();
    BuildingsModel = std::make_unique<GameBuildingsModel>();
    DropModel = std::make_unique<GameDropModel>();
    OffersModel = std::make_unique<GameOffersModel>();
    SawmillsModel = std::make_unique<GameSawmillsModel>();
    UpgradesModel = std::make_unique<GameUpgradesModel>();
    TutorialModel = std::make_unique<GameTutorialModel>();
    OperationsModel = std::make_unique<GameOperationsModel>();
}

// These commands run when something asks for them, unlike those of CreateTickCommands, which run
// every frame. A command added here normally needs a matching reset in ReleaseAll.
void GameContext::CreateCommands() {
    LoadGameConfigCommand = std::make_unique<::LoadGameConfigCommand>(*this);
    StartGameCommand = std::make_unique<::StartGameCommand>(*this);
    SaveGameProgressCommand = std::make_unique<::SaveGameProgressCommand>(*this);
    SpawnPlayerCommand = std::make_unique<::SpawnPlayerCommand>(*this);
    HapticFeedbackCommand = std::make_unique<::HapticFeedbackCommand>(*this);
    Sounds = std::make_unique<GameSounds>(*this);
    ExchangeWoodToCoinsCommand = std::make_unique<::ExchangeWoodToCoinsCommand>(*this);
    GetResourcesFromSawmillCommand = std::make_unique<::GetResourcesFromSawmillCommand>(*this);
    UpgradeSawmillsCommand = std::make_unique<::UpgradeSawmillsCommand>(*this);
    OpenBuildingCommand = std::make_unique<::OpenBuildingCommand>(*this);
    PickupPlacedDropOnStartupCommand = std::make_unique<PickupAllPlacedDropCommand>(*this);
    BuyUpgradeCommand = std::make_unique<::BuyUpgradeCommand>(*this);
    FreeUpgradeCommand = std::make_unique<::FreeUpgradeCommand>(*this);
    ApplyUpgradeCommand = std::make_unique<::ApplyUpgradeCommand>(*this);
    SyncBuildingSceneEntryProgressCommand = std::make_unique<::SyncBuildingSceneEntryProgressCommand>(*this);
    SyncSawmillsSceneEntriesCommand = std::make_unique<::SyncSawmillsSceneEntriesCommand>(*this);
    TutorialMarkArrowCommand = std::make_unique<::TutorialMarkArrowCommand>(*this);
    TutorialFocusCameraCommand = std::make_unique<::TutorialFocusCameraCommand>(*this);
    TutorialOpenCommand = std::make_unique<::TutorialOpenCommand>(*this);
    TutorialHighlightPathCommand = std::make_unique<::TutorialHighlightPathCommand>(*this);
    TutorialHighlightJoystickCommand = std::make_unique<::TutorialHighlightJoystickCommand>(*this);
#ifdef TIMBER_CHEATS
    // Present only in builds that define TIMBER_CHEATS, so each use needs the same guard, as in
    // Update and ReleaseAll.
    CheatsOpenIslandsCommand = std::make_unique<::CheatsOpenIslandsCommand>(*this);
    CheatsOpenBuildingsCommand = std::make_unique<::CheatsOpenBuildingsCommand>(*this);
#endif
    AdjustQualitySettingsCommand = std::make_unique<::AdjustQualitySettingsCommand>(*this);
    ApplyGameSettingsCommand = std::make_unique<::ApplyGameSettingsCommand>(*this);
    ResetProgressCommand = std::make_unique<::ResetProgressCommand>(*this);
    // The settings are not among the nine game models: Start fills them from the platform's
    // preferences, and ReleaseAll leaves them in place.
    SettingsModel = std::make_unique<GameSettingsModel>();
}

// Update executes this list from front to back, so a command's position here is its place in the
// frame. Moving one changes which of the others see its results in the same frame and which see
// them a frame later.
void GameContext::CreateTickCommands() {
    TickCommands.clear();
    // One slot for each of the 27 commands below. A count that has fallen behind costs a
    // reallocation and nothing else.
    TickCommands.reserve(27);
    TickCommands.push_back(std::make_unique<BuildStructuresCommand>(*this));
    TickCommands.push_back(std::make_unique<DigResourcesCommand>(*this));
    TickCommands.push_back(std::make_unique<SpawnPendingDropCommand>(*this));
    TickCommands.push_back(std::make_unique<CalculatePlayerVelocityCommand>(*this));
    TickCommands.push_back(std::make_unique<FollowCameraByPlayerCommand>(*this));
    TickCommands.push_back(std::make_unique<InteractWithBuildingsCommand>(*this));
    TickCommands.push_back(std::make_unique<PickupDropCommand>(*this));
    TickCommands.push_back(std::make_unique<TrackExpidedDigToolsCommand>(*this));
    TickCommands.push_back(std::make_unique<UtilizeDropCommand>(*this));
    TickCommands.push_back(std::make_unique<DisposePickedUpDropCommand>(*this));
    TickCommands.push_back(std::make_unique<RenewResourcesCommand>(*this));
    TickCommands.push_back(std::make_unique<AccumulateSawmilResourcesCommand>(*this));
    TickCommands.push_back(std::make_unique<PresentPendingOffersCommand>(*this));
    TickCommands.push_back(std::make_unique<CheckAndMarkAdsWatchedOffersCommand>(*this));
    TickCommands.push_back(std::make_unique<ActivateAdsWatchedOffers>(*this));
    // The scene sync commands come after the gameplay and offer commands above, so what those
    // changed in this frame can be shown in this frame too.
    TickCommands.push_back(std::make_unique<SyncBuildingsSceneEntriesCommand>(*this));
    TickCommands.push_back(std::make_unique<SyncProgressIndicatorsWithSceneEntriesCommand>(*this));
    TickCommands.push_back(std::make_unique<SyncResourcesWithSceneEntriesCommand>(*this));
    TickCommands.push_back(std::make_unique<SyncDropWithSceneEntriesCommand>(*this));
    TickCommands.push_back(std::make_unique<SyncPlayerWithSceneEntry>(*this));
    TickCommands.push_back(std::make_unique<SyncExchangedCoinsWithSceneEntriesCommand>(*this));
    TickCommands.push_back(std::make_unique<SyncTutorialArrowSceneEntriesCommand>(*this));
    TickCommands.push_back(std::make_unique<ProcessPlayerFallingCommand>(*this));
    TickCommands.push_back(std::make_unique<TutorialExecuteActionsCommand>(*this));
    TickCommands.push_back(std::make_unique<UpdateTutorialArrowsCommand>(*this));
    TickCommands.push_back(std::make_unique<TutorialTrackConditionsCommand>(*this));
    // Being last, it changes things only after all the other tick commands have run; they first
    // meet the result in the next frame.
    TickCommands.push_back(std::make_unique<TutorialSwitchPhaseCommand>(*this));
}

void GameContext::CreateServices() {
    engine::Platform& platform = GetWorld().Get<engine::Platform>();
    // The prefetch is a service of the world, not of this context: the game scene's builder has
    // already started reading the same document into it before this context is created.
    GameConfigService = std::make_unique<::GameConfigService>(platform, ::GameConfigService::Mode::Game,
                                                              &GetWorld().Get<GameConfigPrefetch>());
    // The save outcome is also kept by the world, so the record is not lost when this context is
    // destroyed.
    GameProgressSerializationService = std::make_unique<::GameProgressSerializationService>(
        platform, GetWorld().Get<engine::Log>(), &GetWorld().Get<ProgressSaveOutcome>());
}

void GameContext::CreateRouters() {
    // Making a router shows nothing yet; the HUD appears when Start calls Navigate.
    GameHUDRouter = std::make_unique<::GameHUDRouter>(*this);
    OfferRouter = std::make_unique<::OfferRouter>(*this);
    UpgradeShopRouter = std::make_unique<::UpgradeShopRouter>(*this);
    SettingsRouter = std::make_unique<::SettingsRouter>(*this);
#ifdef TIMBER_CHEATS
    CheatsPanelRouter = std::make_unique<::CheatsPanelRouter>(*this);
    TryActivateCheatsCommand = std::make_unique<::TryActivateCheatsCommand>(*this);
#endif
}

void GameContext::Start() {
    SubContextBase::Start();
    // The order of these steps matters: the stored settings are loaded, the window's actual
    // fullscreen state then replaces the stored one, and only after that are the settings applied.
    SettingsModel->Load(GetWorld().Get<engine::Platform>().Preferences());
    // The window opened as the command line or the last game left it.
    SettingsModel->Fullscreen.SetValue(GetWorld().Get<engine::Display>().IsFullscreen());
    // Applying the settings sets the quality too.
    ApplyGameSettingsCommand->Execute();
    // State is still Init while this runs. If loading throws, neither the focus handler nor
    // OnDestroy will write a half-made game over the player's progress.
    StartGameCommand->Execute();
    // No interstitial greets a player on arrival, nor surprises one who is still being taught.
    SharedContext().CrossContextModel->InterstitialsAllowedFrom =
        Tick() + CrossContextModel::ArrivalQuietTime;
    // Set here as well as in Update, so that the hold is already right before the first frame.
    HoldInterstitialsWhileTeaching();
    // From here on, losing focus or being destroyed saves the game. The value lasts for exactly
    // one Update, which gives the commands a way to recognise the first frame.
    State = GameState::FirstUpdate;
    GameHUDRouter->Navigate();
    Sounds->Start();
    // The game also runs without a UI manager; the sounds then simply do not follow any panels.
    if (UIManager* ui = GetUIManager()) {
        Sounds->FollowPanels(ui->PanelShown, ui->PanelClosed, PanelTypeName<GameHUDPanel>(),
                             PanelTypeName<OfferPanel>());
    }
    GetWorld().SetTargetFrameRate(FrameRate);
    // Nothing is written here. Starting the autosave's clock at arrival treats the game just
    // loaded as already saved.
    _autosave.Saved(Tick());
}

void GameContext::OpenUpgradeShop() {
    UpgradeShopRouter->Navigate();
}

// Copies the tutorial's state into the shared context. Update calls it before the tick commands,
// so a tutorial completed by one of them lifts the hold at the beginning of the next frame.
void GameContext::HoldInterstitialsWhileTeaching() {
    SharedContext().CrossContextModel->IsPlayerBeingTaught = !TutorialModel->IsComplete();
}

void GameContext::Update() {
    SubContextBase::Update();
    HoldInterstitialsWhileTeaching();
    // The size is read anew on each turn and no iterator is kept, so the loop follows the list as
    // it stands at that moment.
    for (std::size_t i = 0; i < TickCommands.size(); ++i) {
        TickCommands[i]->Execute();
    }
#ifdef TIMBER_CHEATS
    TryActivateCheatsCommand->Execute();
#endif
    // Comes after every command of the frame, when all the sounds they asked for are known.
    Sounds->EndFrame();
    // Changed only after the commands have run, so all of them see FirstUpdate in the same frame
    // and Playing from the next one on.
    if (State == GameState::FirstUpdate) {
        State = GameState::Playing;
    }
    // Checked at the end of the frame, so a save holds the results of the whole tick list and not
    // a state halfway through it.
    if (_autosave.IsDue(Tick())) {
        // The frame goes on while the disk confirms the save.
        SaveGameProgressCommand->ExecuteInBackground();
        // The clock restarts when the save is handed over, not when the disk has confirmed it;
        // otherwise the autosave could be due again in the next frame.
        _autosave.Saved(Tick());
    }
}

// The foreground counterpart of the autosave. It restarts the same clock, so a save on focus loss
// also puts off the next automatic one.
void GameContext::Save() {
    SaveGameProgressCommand->Execute();
    _autosave.Saved(Tick());
}

void GameContext::OnApplicationFocus(bool hasFocus) {
    // Before the start step the models hold neither the saved game nor the world: saving them
    // would overwrite the player's progress with an empty game.
    if (!hasFocus && State != GameState::Init) {
        Save();
    }
}

void GameContext::OnDestroy() {
    SubContextBase::OnDestroy();
    // Read before State is overwritten on the next line, since the last save below depends on
    // whether the game had started.
    const bool isStarted = State != GameState::Init;
    State = GameState::Dispose;
    // The hold is this game's: the shared context outlives it.
    if (CrossContext* shared = CrossContext::FindInstance(GetWorld()); shared && shared->CrossContextModel) {
        // Without this, a game left in the middle of its tutorial would keep the flag set for
        // whatever uses the shared context next. The instance is looked up with a null check
        // because it may already be gone.
        shared->CrossContextModel->IsPlayerBeingTaught = false;
    }
    // A creation step cut short by an exception leaves the later parts unmade: each is checked.
    if (isStarted && SaveGameProgressCommand) {
        // The last save has to come before ReleaseAll, while the models it reads still exist. It
        // skips Save because the autosave clock no longer matters.
        SaveGameProgressCommand->Execute();
    }
    // The HUD is closed and the sounds are stopped while the models and commands are still there,
    // in case closing needs them.
    if (GameHUDRouter) {
        GameHUDRouter->Close();
    }
    if (Sounds) {
        Sounds->Stop();
    }
    ReleaseAll();
}

// Users go before what they use: routers first, then commands, then the tick list, then the
// models. Resetting an empty pointer does nothing, so this also works when creation stopped
// halfway.
void GameContext::ReleaseAll() {
    // Routers, LoadGameConfigCommand, StartGameCommand and the on-demand commands from
    // SpawnPlayerCommand to CheatsOpenBuildingsCommand are released; SaveGameProgressCommand,
    // AdjustQualitySettingsCommand and the two services stay.
    GameHUDRouter.reset();
    OfferRouter.reset();
    UpgradeShopRouter.reset();
    SettingsRouter.reset();
#ifdef TIMBER_CHEATS
    CheatsPanelRouter.reset();
    TryActivateCheatsCommand.reset();
#endif
    LoadGameConfigCommand.reset();
    StartGameCommand.reset();
    SpawnPlayerCommand.reset();
    HapticFeedbackCommand.reset();
    Sounds.reset();
    ExchangeWoodToCoinsCommand.reset();
    GetResourcesFromSawmillCommand.reset();
    UpgradeSawmillsCommand.reset();
    OpenBuildingCommand.reset();
    PickupPlacedDropOnStartupCommand.reset();
    BuyUpgradeCommand.reset();
    FreeUpgradeCommand.reset();
    ApplyUpgradeCommand.reset();
    SyncBuildingSceneEntryProgressCommand.reset();
    SyncSawmillsSceneEntriesCommand.reset();
    TutorialMarkArrowCommand.reset();
    TutorialFocusCameraCommand.reset();
    TutorialOpenCommand.reset();
    TutorialHighlightPathCommand.reset();
    TutorialHighlightJoystickCommand.reset();
#ifdef TIMBER_CHEATS
    CheatsOpenIslandsCommand.reset();
    CheatsOpenBuildingsCommand.reset();
#endif
    // Emptied before the models below, because the tick commands work on them through this
    // context.
    TickCommands.clear();
    // The nine models are released last.
    PlayerModel.reset();
    ResourcesModel.reset();
    BuildingsModel.reset();
    DropModel.reset();
    OffersModel.reset();
    SawmillsModel.reset();
    UpgradesModel.reset();
    TutorialModel.reset();
    OperationsModel.reset();
}
