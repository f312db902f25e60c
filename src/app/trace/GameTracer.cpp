/*
 * Turns a running game into a stream of records for a list of sinks: one start record, then
 * samples labelled by whole second, with events in between. AfterFrame() drives the polling:
 * FindGame() attaches to the game once it is past loading, then tutorial and advert state are
 * compared with what was last seen, and the samples now due are taken. Building, upgrade,
 * exchange, sawmill and offer events come through listeners instead and go out at once through
 * Emit(). Finish() adds a closing sample if the last second has none yet.
 */
#include "app/trace/GameTracer.h"

#include <cmath>

#include "core/SaturatingMath.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdTypes.h"
#include "loop/GameContext.h"
#include "models/DigToolModel.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameTutorialModel.h"
#include "models/GameUpgradesModel.h"
#include "models/Offer.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"

namespace trace {

namespace {

// A sample stands for the second the frame's clock has reached, give or take half a frame.
constexpr float SampleTolerance = 1.0f / 120.0f;

// Costs of 30 wood, 20 wood and 5 coins give 50 for wood and 5 for coins; a kind the building does
// not ask for gives 0.
int PriceOf(const BuildingModel& building, ResourceKind kind) {
    int price = 0;
    for (const auto& cost : building.Costs) {
        // Saturating: a world may price a building in several costs of one kind, each up to the most.
        price = SaturatingAdd(price, cost->Kind == kind ? cost->TotalAmount.Value() : 0);
    }
    return price;
}

TracedBuilding Describe(const BuildingModel& building) {
    return {building.Kind, building.Id, PriceOf(building, ResourceKind::Wood),
            PriceOf(building, ResourceKind::Coins), building.IsOpen};
}

// Wood on its way to the backpack: registered by a hit, lying on the ground or flying.
int WoodUnderway(const GameDropModel& drop) {
    int wood = 0;
    for (const auto* list : {&drop.PendingDrop, &drop.PlacedDrop, &drop.PickedUpDrop}) {
        for (const auto& piece : *list) {
            // The condition spans both comparisons, as || binds tighter than ?:, so pieces of
            // other kinds add 0.
            wood += piece->Kind == DropKind::Wood || piece->Kind == DropKind::WoodPack ? piece->Amount : 0;
        }
    }
    return wood;
}

// Looks for a phase with the next id, so it relies on ids that run on without gaps, not on the
// position in the list.
bool IsLastPhase(const GameTutorialModel& tutorial, const TutorialPhase& phase) {
    return tutorial.GetPhase(phase.Id + 1) == nullptr;
}

} // namespace

GameTracer::GameTracer(engine::World& world, std::vector<TraceSink*> sinks)
    : _world(world), _sinks(std::move(sinks)) {}

// Null while there is nothing to trace: before the game has left Init, and again once it is
// disposed. The first game found is kept, so Attach() runs once.
GameContext* GameTracer::FindGame() {
    if (!_game) {
        GameContext* game = _world.FindObjectOfType<GameContext>();
        if (!game || !game->PlayerModel || game->State == GameState::Init ||
            game->State == GameState::Dispose) {
            return nullptr;
        }
        Attach(*game);
    }
    return _game->State == GameState::Dispose ? nullptr : _game;
}

void GameTracer::Attach(GameContext& game) {
    _game = &game;
    GameEvents& events = game.Events;
    Listen<&GameTracer::OnBuildingOpened>(events.BuildingOpened);
    Listen<&GameTracer::OnUpgradeObtained>(events.UpgradeObtained);
    Listen<&GameTracer::OnWoodExchanged>(events.WoodExchanged);
    Listen<&GameTracer::OnSawmillCollected>(events.SawmillCollected);
    Listen<&GameTracer::OnOfferPresented>(events.OfferPresented);
    Listen<&GameTracer::OnOfferSettled>(events.OfferSettled);

    TraceStart start;
    start.time = Now();
    for (const BuildingModel* building : game.BuildingsModel->GetBuildings()) {
        start.buildings.push_back(Describe(*building));
    }
    for (const auto& upgrade : game.UpgradesModel->Upgrades()) {
        start.upgrades.push_back({upgrade->Kind, upgrade->Level, upgrade->Price, upgrade->IsPurchased});
    }
    start.exchangeWood = game.OffersModel->ExchangeWoodRate;
    start.exchangeCoins = game.OffersModel->ExchangeCoinRate;
    for (const auto& phase : game.TutorialModel->Phases()) {
        // Phases already complete here go into the start record's count and are never reported as
        // events.
        _phasesDone.push_back(phase->IsCompleted);
        start.tutorialPhasesDone += phase->IsCompleted ? 1 : 0;
    }
    start.tutorialPhases = static_cast<int>(_phasesDone.size());
    for (TraceSink* sink : _sinks) {
        sink->OnStart(start);
    }
    // The first whole second not yet passed: a start at 3.4 gives 4, while 3.005 is within the
    // tolerance and still gives 3.
    _nextSecond = static_cast<int>(std::ceil(start.time - SampleTolerance));
}

float GameTracer::Now() const {
    return _world.Time().time;
}

void GameTracer::AfterFrame() {
    if (!FindGame()) {
        return;
    }
    WatchTutorial();
    WatchAds();
    // A long frame can owe several samples: going from 4.9 to 7.2 takes 5, 6 and 7, all with the
    // state of this one frame.
    while (Now() + SampleTolerance >= static_cast<float>(_nextSecond)) {
        TakeSample(_nextSecond++);
    }
}

void GameTracer::Finish() {
    // With 7 sampled last, a clock at 7.6 adds nothing and one at 8.3 adds 8.
    if (FindGame() && _lastSampledSecond < static_cast<int>(std::floor(Now() + SampleTolerance))) {
        TakeSample(static_cast<int>(std::floor(Now() + SampleTolerance)));
    }
}

// Needs _game set, so callers go through FindGame() first. The second is only a label; the values
// are those of the moment of the call.
void GameTracer::TakeSample(int second) {
    const GameContext& game = *_game;
    const GamePlayerModel& player = *game.PlayerModel;
    TraceSample sample;
    sample.second = second;
    sample.level = player.Level.Value();
    sample.experience = player.Experience.Value();
    sample.wood = player.GetResource(ResourceKind::Wood).Amount.Value();
    sample.coins = player.GetResource(ResourceKind::Coins).Amount.Value();
    sample.drop = WoodUnderway(*game.DropModel);
    for (const BuildingModel* building : game.BuildingsModel->GetBuildings()) {
        sample.openBuildings += building->IsOpen ? 1 : 0;
    }
    if (player.ActiveDigTool) {
        sample.tool = player.ActiveDigTool->Kind;
    }
    sample.paused = game.IsPaused();
    for (TraceSink* sink : _sinks) {
        sink->OnSample(sample);
    }
    _lastSampledSecond = second;
}

void GameTracer::WatchTutorial() {
    const GameTutorialModel& tutorial = *_game->TutorialModel;
    const auto& phases = tutorial.Phases();
    // Bounded by both lists, since _phasesDone keeps the size it got in Attach().
    for (std::size_t i = 0; i < phases.size() && i < _phasesDone.size(); ++i) {
        if (phases[i]->IsCompleted && !_phasesDone[i]) {
            _phasesDone[i] = true;
            Emit(TutorialPhaseDone{phases[i]->Id, IsLastPhase(tutorial, *phases[i])});
        }
    }
}

void GameTracer::WatchAds() {
    const int onScreen = _world.Get<engine::sdk::AdNetwork>().Screen().fullScreenType;
    // Reports an advert on the frame it appears, not on each frame it stays up; a direct change to
    // another type counts as a new one.
    if (onScreen != 0 && onScreen != _adOnScreen) {
        Emit(AdShown{onScreen == engine::sdk::AdType::RewardedVideo});
    }
    _adOnScreen = onScreen;
}

void GameTracer::Emit(TraceEventBody body) {
    const TraceEvent event{Now(), std::move(body)};
    for (TraceSink* sink : _sinks) {
        sink->OnEvent(event);
    }
}

void GameTracer::OnBuildingOpened(const BuildingModel& building, bool byPlayer) {
    Emit(BuildingOpened{building.Kind, building.Id, byPlayer && Describe(building).IsPriced()});
}

void GameTracer::OnUpgradeObtained(const UpgradeModel& upgrade, bool paid) {
    // The price is passed on even when nothing was paid, so a sink has to check the paid flag
    // before counting it as spent.
    Emit(UpgradeObtained{upgrade.Kind, upgrade.Level, paid, upgrade.Price});
}

void GameTracer::OnWoodExchanged(int wood, int coins) {
    Emit(WoodExchanged{wood, coins});
}

void GameTracer::OnSawmillCollected(const BuildingModel& sawmill, int wood) {
    Emit(SawmillCollected{sawmill.Id, wood});
}

void GameTracer::OnOfferPresented(const Offer& offer) {
    Emit(OfferShown{offer.Kind, offer.Amount});
}

void GameTracer::OnOfferSettled(const Offer& offer, bool accepted) {
    Emit(OfferAnswered{offer.Kind, accepted});
}

} // namespace trace
