#pragma once

#include <memory>

#include "models/DigToolModel.h"

// Builds the three kinds of axe; every field not set here stays 0.
namespace DigToolFactory {
std::unique_ptr<DigToolModel> CreateWoodAxe();
// The timed tools as values: the player keeps one object for whichever is in hand.
DigToolModel GoldenAxe();
DigToolModel LongAxe();
// A long axe that keeps the force of the tool it replaces.
DigToolModel LongAxe(const DigToolModel& tool);
} // namespace DigToolFactory
