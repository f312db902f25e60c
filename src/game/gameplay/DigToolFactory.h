#pragma once

#include <memory>

#include "gameplay/DigToolModel.h"

// Builds the three kinds of axe; every field not set here stays 0.
struct DigToolFactory {
    static std::unique_ptr<DigToolModel> CreateWoodAxe();
    static std::unique_ptr<DigToolModel> CreateGoldenAxe();
    static std::unique_ptr<DigToolModel> CreateLongAxe();
    // A long axe that keeps the force of the tool it replaces.
    static std::unique_ptr<DigToolModel> CreateLongAxe(const DigToolModel& tool);
};
