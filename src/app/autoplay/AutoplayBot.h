#pragma once

#include <optional>

#include "app/autoplay/ApproachController.h"
#include "app/autoplay/BotFinger.h"
#include "app/autoplay/BotPlanner.h"
#include "app/autoplay/BotRoute.h"
#include "app/autoplay/BotView.h"
#include "app/autoplay/BotViewReader.h"
#include "app/autoplay/Persona.h"
#include "app/autoplay/StuckDetector.h"

namespace engine {
class World;
}
class GameContext;
class OfferPanel;
class UIManager;
namespace engine::ui {
class Canvas;
}

namespace autoplay {

// What the bot did, for the run's report.
struct AutoplayStats {
    // Trees felled and chests emptied by the bot's hand.
    int resourcesEmptied = 0;
    // Drop it went for that is gone: picked up (or, rarely, expired on the way).
    int dropsCollected = 0;
    // Buildings the bot paid for to the end.
    int buildingsOpened = 0;
    int exchangeVisits = 0;
    int sawmillVisits = 0;
    // Taps on an offer's DOUBLE and on its plain share; how the offers ended, the game says (a
    // video closed early declines the offer all the same).
    int doubleTaps = 0;
    int declineTaps = 0;
    int upgradesBought = 0;
    // Granted for a video watched to the end.
    int freeUpgradesTaken = 0;
    int upgradeShopVisits = 0;
    int targetsGivenUp = 0;
};

// Plays the game through its screen: looks at what a player sees, decides, and moves the HUD's
// joystick or taps the open panel's buttons. Call BeforeFrame() before each frame of the world.
class AutoplayBot {
public:
    // Plays as `persona`; its lots are drawn from `seed`.
    explicit AutoplayBot(engine::World& world, Persona persona = {}, std::uint64_t seed = 0)
        : _world(world), _persona(persona),
          _dice(seed * 0x100000001B3ull + static_cast<std::uint64_t>(persona.kind)) {}

    void BeforeFrame();
    // Lets go of the joystick, for a player who takes over.
    void ReleaseControls();
    const AutoplayStats& Stats() const { return _stats; }

private:
    GameContext* FindGame();
    // True when a panel is up: the bot answers it instead of walking.
    bool AnswerPanels(UIManager& ui);
    void AnswerOffer(engine::ui::Canvas& canvas, const OfferPanel& offer);
    // A free upgrade counts once its video was watched to the end and the level came.
    void CountFreeUpgrade();
    // Time spent on a panel or under an ad is no time spent failing to reach the target.
    void PauseTargetClocks(float seconds);
    void Walk(UIManager& ui);
    void Steer(UIManager& ui, Vec2 stick);
    // A person stops to think after each thing done, now and then looks away from the screen for a
    // while or pushes the stick about aimlessly: true while the bot does so.
    bool TakesHumanPause(UIManager& ui);
    void BeginHumanPause();
    // Stands where the game works the target: in reach of the tree, on the drop, at the front.
    bool StandsWhereItShould() const;
    void ChooseTarget();
    // Counts what the finished target achieved.
    void CountDone();
    void BeginWalk();
    // Walks to the target from `start`; with `viaStart`, walks to `start` first.
    void BeginWalkFrom(Vec3 start, bool viaStart);
    void GiveUp(float forSeconds);
    // Gives up on a target where nothing has happened for a while since the bot got there.
    void WatchProgress(bool inPlace);

    engine::World& _world;
    Persona _persona;
    BotDice _dice;
    float _restUntil = 0.0f;
    float _wanderUntil = 0.0f;
    Vec2 _wanderStick{};
    GameContext* _game = nullptr;
    BotViewReader _reader;
    BotView _view;
    BotMemory _memory;
    TargetKey _target;
    ApproachController _approach;
    RoutePlanner _planner;
    // The next walk's route, planned in the buffer the walk before gave back.
    std::vector<Vec3> _route;
    StuckDetector _stuck;
    BotFinger _finger;
    std::vector<BridgeSpan> _bridges;
    AutoplayStats _stats;

    float _targetSince = 0.0f;
    int _timesStuck = 0;
    float _lastProgressTime = 0.0f;
    long _progressSignature = 0;
    // The panels are answered one tap at a time, a moment apart, as a player would.
    float _nextTapTime = 0.0f;
    bool _boughtThisVisit = false;
    // The owned upgrade levels when the bot last asked for a free upgrade, until the answer came.
    std::optional<int> _freeUpgradeAskedAt;
};

} // namespace autoplay
