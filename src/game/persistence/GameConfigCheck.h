#pragma once

#include <string>
#include <vector>

#include "persistence/GameConfig.h"

// What in a configuration would misbehave in the game, one line per finding, for the level
// designers: pairings whose origin or revealed object is missing, keys that occur twice, buildings
// and resources that no pairing chain from the first island reveals, a gap in the tutorial's phase
// chain, tutorial actions and conditions whose target is missing or that cannot take effect, costs
// of a kind other than wood or coins, exchange rates below 1, an upgrade table with a kind or level
// missing, a level twice or a level that takes an effect away, and every value no save could hold
// (negative amounts or prices, tutorial kinds and target types that name nothing, upgrade levels of
// no kind, below 1 or of a negative value; see UnsavableConfigValues), whose record the game leaves
// out. Empty when all is well.
std::vector<std::string> CheckGameConfig(const GameConfig& config);
