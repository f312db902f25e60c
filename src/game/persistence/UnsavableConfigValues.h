#pragma once

#include <string>
#include <vector>

#include "persistence/GameConfig.h"

// What in one record of the world document no save could hold. A save that holds a negative
// amount or price, a tutorial kind or target type that names nothing, or an upgrade level of no
// kind, below 1 or of a value below 0, is refused when it is read back (see StoredValueChecks), so a world
// that took such a record in would refuse every save it made. Each gives one reason per such value ("has a
// negative amount -1"), none when the record can be taken as it stands; the game leaves out a record with a
// reason, and `config check` lists them.
std::vector<std::string> UnsavableValues(const ResourceConfig& resource);
std::vector<std::string> UnsavableValues(const BuildingConfig& building);
std::vector<std::string> UnsavableValues(const TutorialActionConfig& action);
std::vector<std::string> UnsavableValues(const TutorialConditionConfig& condition);
std::vector<std::string> UnsavableValues(const UpgradeConfig& upgrade);

// How messages name a building, a world resource or an upgrade level of the document: "Bridge-2",
// "Tree-7", "AxeForce-3", the kind's number where it names no kind ("9-1").
std::string BuildingConfigName(int kind, int id);
std::string ResourceConfigName(int kind, int id);
std::string UpgradeConfigName(int kind, int level);
