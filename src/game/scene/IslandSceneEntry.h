#pragma once

#include "scene/BuildingSceneEntry.h"

// An island: a building whose ready look is its floor.
class IslandSceneEntry : public BuildingSceneEntry {
public:
    std::string_view Tag() const override { return GameTags::Island; }

    // The node of the island's base plate.
    void SetBaseRenderer(engine::GameObject* baseRenderer) { _baseRenderer = baseRenderer; }
    engine::GameObject* BaseRenderer() const { return _baseRenderer; }

    // Finds the base plate by its authored names when none is set: ReadyState, then Geometry (or
    // Geometry20x12, or Geometry6x6), then Base.
    void OnValidate() override;

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::GameObject* _baseRenderer = nullptr;
};
