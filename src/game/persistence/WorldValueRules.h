#pragma once

#include <string>
#include <vector>

#include "persistence/GameConfig.h"

// The one set of rules that decides what a world document may hold. A value the game has no
// reading for, that no save could hold or that could overflow in play (an exchange rate outside 1 to
// MaxExchangeRate, a tutorial target type that names nothing, an upgrade level of no kind, below 1,
// of a value that is no number of at least 0 or of a negative price, a position, direction or
// duration that is not finite) makes the game refuse the whole document: `config check` lists each,
// and the game stops at its start with the first. Everything else plays with the design's reading,
// and `config check` warns where that reading may surprise (see GameConfigCheck).
namespace WorldValueRules {

// An exchange lot takes and gives at most this much: the largest operation (100 lots) at a doubled
// coin rate stays far inside a 32-bit count.
constexpr int MaxExchangeRate = 1'000'000;

// One line per refused value ("ExchangeWoodRate is 0: ..."): places, tutorial actions, exchange
// rates, upgrades; empty when the game plays the document.
std::vector<std::string> RefusedValues(const GameConfig& config);
// The refused values of one record, each as a reason ("has no known kind").
std::vector<std::string> RefusedValues(const TutorialActionConfig& action);
std::vector<std::string> RefusedValues(const UpgradeConfig& upgrade);

} // namespace WorldValueRules

// How messages name a building, a world resource or an upgrade level of the document: "Bridge-2",
// "Tree-7", "AxeForce-3", the kind's number where it names no kind ("9-1").
std::string BuildingConfigName(int kind, int id);
std::string ResourceConfigName(int kind, int id);
std::string UpgradeConfigName(int kind, int level);
