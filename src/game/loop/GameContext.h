#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Random.h"
#include "loop/AutosaveSchedule.h"
#include "loop/GameEvents.h"
#include "loop/GameState.h"
#include "loop/SubContextBase.h"

// The context holds its models, commands, services and routers through pointers, so including
// it costs none of their headers: a file includes the header of each one it uses.
class CrossContext;
class GameCommandBase;

class GamePlayerModel;
class GameResourcesModel;
class GameBuildingsModel;
class GameDropModel;
class GameOffersModel;
class GameSawmillsModel;
class GameUpgradesModel;
class GameTutorialModel;
class GameOperationsModel;

class LoadGameConfigCommand;
class StartGameCommand;
class SaveGameProgressCommand;
class SpawnPlayerCommand;
class HapticFeedbackCommand;
class GameSounds;
class ExchangeWoodToCoinsCommand;
class GetResourcesFromSawmillCommand;
class UpgradeSawmillsCommand;
class OpenBuildingCommand;
class PickupAllPlacedDropCommand;
class BuyUpgradeCommand;
class FreeUpgradeCommand;
class ApplyUpgradeCommand;
class SyncBuildingSceneEntryProgressCommand;
class SyncSawmillsSceneEntriesCommand;
class TutorialMarkArrowCommand;
class TutorialFocusCameraCommand;
class TutorialOpenCommand;
class TutorialHighlightPathCommand;
class TutorialHighlightJoystickCommand;
class CheatsOpenIslandsCommand;
class CheatsOpenBuildingsCommand;
class AdjustQualitySettingsCommand;
class ApplyGameSettingsCommand;
class ResetProgressCommand;
class TryActivateCheatsCommand;

class GameConfigService;
class GameProgressSerializationService;
class GameHUDRouter;
class OfferRouter;
class UpgradeShopRouter;
class CheatsPanelRouter;
class SettingsRouter;

class GameSettingsModel;

class GameFactories;
class PlayerController;
class BuildingSceneEntriesGroup;
class ResourceSceneEntriesGroup;
class DropSceneEntriesGroup;
class TutorialSceneEntriesGroup;
class EnvironmentSceneEntriesGroup;

// The one scene context of the game scene. It owns the nine models, every game command, the
// per-frame list of 27 commands, the two persistence services and the four routers; it starts the
// game, runs the list once per frame, and saves when the application loses focus and when the
// scene ends.
//
// Members are declared in the order the context creates them; a subsystem adds its models and
// commands here in that order.
class GameContext : public SubContextBase<CrossContext> {
public:
    // Frames a second the desktop loop paces the game (and its loading screen) to.
    static constexpr int FrameRate = 30;

    GameContext();
    ~GameContext() override;

    // A fixed seed for the generator of the game contexts that later awake in `world` (headless
    // runs); none: a fresh seed.
    static void SetSeedOverride(engine::World& world, std::optional<std::uint64_t> seed);

    CrossContext& SharedContext() const override;

    GameState State = GameState::Init;
    ::Random Random;
    // The transactions, for followers outside the rules; lives as long as the context.
    GameEvents Events;

    bool IsPaused() const { return State == GameState::Paused; }
    void SetIsPaused(bool paused) { State = paused ? GameState::Paused : GameState::Playing; }

    // Models (created in this order).
    std::unique_ptr<GamePlayerModel> PlayerModel;
    std::unique_ptr<GameResourcesModel> ResourcesModel;
    std::unique_ptr<GameBuildingsModel> BuildingsModel;
    std::unique_ptr<GameDropModel> DropModel;
    std::unique_ptr<GameOffersModel> OffersModel;
    std::unique_ptr<GameSawmillsModel> SawmillsModel;
    std::unique_ptr<GameUpgradesModel> UpgradesModel;
    std::unique_ptr<GameTutorialModel> TutorialModel;
    std::unique_ptr<GameOperationsModel> OperationsModel;

    // On-demand commands (created in this order). A member named like its type is declared with
    // the type qualified: std::unique_ptr<::LoadGameConfigCommand> LoadGameConfigCommand;
    std::unique_ptr<::LoadGameConfigCommand> LoadGameConfigCommand;
    std::unique_ptr<::StartGameCommand> StartGameCommand;
    std::unique_ptr<::SaveGameProgressCommand> SaveGameProgressCommand;
    std::unique_ptr<::SpawnPlayerCommand> SpawnPlayerCommand;
    std::unique_ptr<::HapticFeedbackCommand> HapticFeedbackCommand;
    // Plays the game's sounds on the moments that have one.
    std::unique_ptr<GameSounds> Sounds;
    std::unique_ptr<::ExchangeWoodToCoinsCommand> ExchangeWoodToCoinsCommand;
    std::unique_ptr<::GetResourcesFromSawmillCommand> GetResourcesFromSawmillCommand;
    std::unique_ptr<::UpgradeSawmillsCommand> UpgradeSawmillsCommand;
    std::unique_ptr<::OpenBuildingCommand> OpenBuildingCommand;
    // Picks up the drop left lying since the last game, for the collected-resources offer.
    std::unique_ptr<PickupAllPlacedDropCommand> PickupPlacedDropOnStartupCommand;
    std::unique_ptr<::BuyUpgradeCommand> BuyUpgradeCommand;
    std::unique_ptr<::FreeUpgradeCommand> FreeUpgradeCommand;
    std::unique_ptr<::ApplyUpgradeCommand> ApplyUpgradeCommand;
    std::unique_ptr<::SyncBuildingSceneEntryProgressCommand> SyncBuildingSceneEntryProgressCommand;
    std::unique_ptr<::SyncSawmillsSceneEntriesCommand> SyncSawmillsSceneEntriesCommand;
    std::unique_ptr<::TutorialMarkArrowCommand> TutorialMarkArrowCommand;
    std::unique_ptr<::TutorialFocusCameraCommand> TutorialFocusCameraCommand;
    std::unique_ptr<::TutorialOpenCommand> TutorialOpenCommand;
    std::unique_ptr<::TutorialHighlightPathCommand> TutorialHighlightPathCommand;
    std::unique_ptr<::TutorialHighlightJoystickCommand> TutorialHighlightJoystickCommand;
#ifdef TIMBER_CHEATS
    std::unique_ptr<::CheatsOpenIslandsCommand> CheatsOpenIslandsCommand;
    std::unique_ptr<::CheatsOpenBuildingsCommand> CheatsOpenBuildingsCommand;
#endif
    std::unique_ptr<::AdjustQualitySettingsCommand> AdjustQualitySettingsCommand;
    std::unique_ptr<::ApplyGameSettingsCommand> ApplyGameSettingsCommand;
    std::unique_ptr<::ResetProgressCommand> ResetProgressCommand;

    // The player's settings, read from the preferences at start (they are not progress).
    std::unique_ptr<GameSettingsModel> SettingsModel;
    // Set once the player reset the progress: nothing is saved any more in this scene.
    bool IsProgressDiscarded = false;

    // Services and routers.
    std::unique_ptr<::GameConfigService> GameConfigService;
    std::unique_ptr<::GameProgressSerializationService> GameProgressSerializationService;
    std::unique_ptr<::GameHUDRouter> GameHUDRouter;
    std::unique_ptr<::OfferRouter> OfferRouter;
    std::unique_ptr<::UpgradeShopRouter> UpgradeShopRouter;
    std::unique_ptr<::SettingsRouter> SettingsRouter;
#ifdef TIMBER_CHEATS
    std::unique_ptr<::CheatsPanelRouter> CheatsPanelRouter;
    // Developer builds open the cheats panel with the C key or three touches; run after the tick list.
    std::unique_ptr<::TryActivateCheatsCommand> TryActivateCheatsCommand;
#endif

    // Scene references (owned by the scene): Factories, PlayerController, the five entry groups.
    GameFactories* Factories = nullptr;
    ::PlayerController* PlayerController = nullptr;
    ::BuildingSceneEntriesGroup* BuildingSceneEntriesGroup = nullptr;
    ::ResourceSceneEntriesGroup* ResourceSceneEntriesGroup = nullptr;
    ::DropSceneEntriesGroup* DropSceneEntriesGroup = nullptr;
    ::TutorialSceneEntriesGroup* TutorialSceneEntriesGroup = nullptr;
    ::EnvironmentSceneEntriesGroup* EnvironmentSceneEntriesGroup = nullptr;

    // The per-frame commands in execution order.
    std::vector<std::unique_ptr<GameCommandBase>> TickCommands;

    // Opens the upgrade shop's panel, for the player who walked into the shop. The rules ask the
    // context, not the router: the panels lie above the rules.
    void OpenUpgradeShop();

    // Something worth keeping happened: the progress is saved at the end of this frame.
    void RequestSave() {
        _autosave.Request();
    }

protected:
    void Awake() override;
    void ResolveDependencies() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void CreateModels();
    void CreateCommands();
    void CreateTickCommands();
    void CreateServices();
    void CreateRouters();
    void ReleaseAll();
    void Save();
    // Keeps the shared ad timing from showing an interstitial until the tutorial is done.
    void HoldInterstitialsWhileTeaching();
    // Shows the bottom banner as soon as the ad service allows: checked at once, then every second.
    engine::Routine ShowBannerWhenAllowed();

    AutosaveSchedule _autosave;
};
