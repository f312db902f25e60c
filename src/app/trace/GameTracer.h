#pragma once

#include <vector>

#include "app/trace/TraceSink.h"
#include "engine/core/ScopedConnection.h"

namespace engine {
class World;
}
class BuildingModel;
class GameContext;
class Offer;
class UpgradeModel;

namespace trace {

// Follows the game of one world and hands its trace to the sinks: it reads the models after every
// frame and listens to the game's transactions, and changes nothing, so a traced game plays exactly
// as an untraced one. Call AfterFrame() after each frame and Finish() before the scene ends.
class GameTracer {
public:
    GameTracer(engine::World& world, std::vector<TraceSink*> sinks);
    GameTracer(const GameTracer&) = delete;
    GameTracer& operator=(const GameTracer&) = delete;

    void AfterFrame();
    // The last second's sample when the run ended after it.
    void Finish();

private:
    // The game once it has started, attached on first sight; none while it loads.
    GameContext* FindGame();
    void Attach(GameContext& game);
    void TakeSample(int second);
    void WatchTutorial();
    void WatchAds();
    void Emit(TraceEventBody body);
    // Keeps `Method` subscribed to the game's `list` for as long as the tracer lives.
    template <auto Method, typename List> void Listen(List& list) {
        _connections.push_back(list.Connect(List::Callback::template Bind<Method>(this)));
    }
    float Now() const;

    void OnBuildingOpened(const BuildingModel& building, bool byPlayer);
    void OnUpgradeObtained(const UpgradeModel& upgrade, bool paid);
    void OnWoodExchanged(int wood, int coins);
    void OnSawmillCollected(const BuildingModel& sawmill, int wood);
    void OnOfferPresented(const Offer& offer);
    void OnOfferSettled(const Offer& offer, bool accepted);

    engine::World& _world;
    std::vector<TraceSink*> _sinks;
    GameContext* _game = nullptr;
    std::vector<engine::ScopedConnection> _connections;
    // Per tutorial phase in the model's order: done when last seen.
    std::vector<bool> _phasesDone;
    // The full-screen ad type on screen when last seen, 0 for none.
    int _adOnScreen = 0;
    int _nextSecond = 0;
    int _lastSampledSecond = -1;
};

} // namespace trace
