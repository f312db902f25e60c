#pragma once

#include <string>
#include <vector>

#include "persistence/GameConfig.h"

// What in a configuration would misbehave in the game, one line per finding, for the level
// designers: first every value the game refuses the document for (see WorldValueRules), then
// pairings whose origin or revealed object is missing, keys that occur twice, buildings and
// resources that no pairing chain from the first island reveals, a gap in the tutorial's phase
// chain, tutorial actions and conditions whose target is missing, that cannot take effect or whose
// kind the game does not know (an action completes without effect, a condition is never
// satisfied), costs of a kind other than wood or coins or of a negative price (paid at once), trees
// and chests of no wood, an upgrade table with a kind or level missing, a level twice or a level
// that takes an effect away. Empty when all is well.
std::vector<std::string> CheckGameConfig(const GameConfig& config);
