#pragma once

#include "engine/core/CallbackList.h"

class BuildingModel;
class Offer;
class UpgradeModel;

// The game's transactions, told as they happen to whoever outside the rules follows the game (the
// trace of a headless run, the celebrations on screen, the sounds). No rule listens: the rules
// never depend on them, and a transaction nobody follows costs a test of an empty list. State that
// stays in the models (offers, the tutorial, what is on screen) is left for a follower to read;
// these are the moments the models keep no trace of, or keep only partly (who paid, how much
// changed hands).
struct GameEvents {
    // A closed building opened, by any road; true when the player's own payment (or, for a building
    // without a price, the player's own arrival) opened it, false for the tutorial and the cheats.
    engine::CallbackList<const BuildingModel&, bool> BuildingOpened;
    // A level obtained: bought for coins (paid) or granted for a video watched to its end.
    engine::CallbackList<const UpgradeModel&, bool> UpgradeObtained;
    // One exchange operation: the wood given and the coins received.
    engine::CallbackList<int, int> WoodExchanged;
    // A sawmill's stock handed over to the player.
    engine::CallbackList<const BuildingModel&, int> SawmillCollected;
    // An offer's panel came up.
    engine::CallbackList<const Offer&> OfferPresented;
    // An offer was applied: accepted (its video watched to the end, the doubled share) or not (the
    // plain share). The offer is gone from the model in the same frame.
    engine::CallbackList<const Offer&, bool> OfferSettled;
};
