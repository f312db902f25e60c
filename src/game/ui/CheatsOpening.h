#pragma once

class BuildingModel;
class GameContext;

// Marks every cost of `building` fully paid and opens it through the context's opening command,
// without experience.
void PayUpAndOpen(GameContext& context, const BuildingModel& building);
