#pragma once

#include "models/OfferGain.h"

class GameContext;
class Offer;

// What taking `offer` gives now, from the player's tools and the game's rates.
OfferGain GainOf(const GameContext& context, const Offer& offer);
