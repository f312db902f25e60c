#pragma once

#include <string>
#include <variant>
#include <vector>

#include "models/DigToolKind.h"
#include "models/OfferKind.h"
#include "models/UpgradeKind.h"
#include "world/BuildingKind.h"

// What the trace of one game holds: the world it plays as it was when the trace began, a sample of
// the player every second of game time, and the events in between. Plain values, so the trace file
// and the balance figures read the same game.
namespace trace {

// A building of the world with its price.
struct TracedBuilding {
    BuildingKind kind = BuildingKind::Island;
    int id = 0;
    int wood = 0;
    int coins = 0;
    bool open = false;

    // Opening it takes payment: something is due, in wood or coins.
    bool IsPriced() const { return wood > 0 || coins > 0; }
};

struct TracedUpgrade {
    UpgradeKind kind = UpgradeKind::AxeForce;
    int level = 0;
    int price = 0;
    bool owned = false;
};

// The first record: the world as the trace found it.
struct TraceStart {
    float time = 0.0f;
    std::vector<TracedBuilding> buildings;
    std::vector<TracedUpgrade> upgrades;
    // An exchange lot: the wood it takes and the coins it gives.
    int exchangeWood = 0;
    int exchangeCoins = 0;
    // The tutorial's phases in order, and how many of them were done already.
    int tutorialPhases = 0;
    int tutorialPhasesDone = 0;
};

// The player once a second.
struct TraceSample {
    // The whole second of game time the sample stands for.
    int second = 0;
    int level = 0;
    int experience = 0;
    int wood = 0;
    int coins = 0;
    // Wood that the player has chopped or been given but that is still on its way to the backpack:
    // lying on the ground or in flight.
    int drop = 0;
    int openBuildings = 0;
    DigToolKind tool = DigToolKind::WoodAxe;
    bool paused = false;
};

struct BuildingOpened {
    BuildingKind kind = BuildingKind::Island;
    int id = 0;
    // Opened by paying its price (an island walked onto, or a building the tutorial opens, is not).
    bool paid = false;
};

struct UpgradeObtained {
    UpgradeKind kind = UpgradeKind::AxeForce;
    int level = 0;
    // Bought for coins; otherwise granted for a video watched to its end.
    bool paid = false;
    int price = 0;
};

struct OfferShown {
    OfferKind kind = OfferKind::LongAxeForTime;
    int amount = 0;
};

// The answer that counts: accepted is a video watched to its end, declined the plain share.
struct OfferAnswered {
    OfferKind kind = OfferKind::LongAxeForTime;
    bool accepted = false;
};

struct AdShown {
    bool rewardedVideo = false;
};

struct WoodExchanged {
    int wood = 0;
    int coins = 0;
};

struct SawmillCollected {
    int id = 0;
    int wood = 0;
};

struct TutorialPhaseDone {
    int phase = 0;
    // The last phase: the tutorial is over.
    bool last = false;
};

using TraceEventBody = std::variant<BuildingOpened, UpgradeObtained, OfferShown, OfferAnswered, AdShown,
                                    WoodExchanged, SawmillCollected, TutorialPhaseDone>;

struct TraceEvent {
    float time = 0.0f;
    TraceEventBody body;
};

// The name of a building or upgrade level as the tables show it: "Bridge-2", "AxeForce-3".
std::string StepName(BuildingKind kind, int id);
std::string StepName(UpgradeKind kind, int level);

} // namespace trace
