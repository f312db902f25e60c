#pragma once

#include "scene/ResourceSceneEntry.h"

// A chest of wood, shown while it holds any.
class ChestSceneEntry : public ResourceSceneEntry {
public:
    std::string_view Tag() const override { return GameTags::Chest; }
};
