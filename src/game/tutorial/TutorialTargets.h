#pragma once

#include <string>

class GameContext;
class BuildingModel;
class ResourceModel;
class DropModel;

// Lookups of the things tutorial actions, arrows and conditions aim at. A target's kind is stored
// as a plain number whose meaning depends on the target type.
const BuildingModel* FindBuilding(const GameContext& context, int kind, int id);
const ResourceModel* FindResource(const GameContext& context, int kind, int id);
// The first lying drop item of that kind, in placing order.
const DropModel* FindPlacedDrop(const GameContext& context, int kind);

// The kind's member name for the log, or its number when it names none.
std::string BuildingKindName(int kind);
std::string ResourceKindName(int kind);
std::string DropKindName(int kind);
