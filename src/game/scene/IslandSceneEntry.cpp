#include "scene/IslandSceneEntry.h"

#include <array>
#include <string_view>

void IslandSceneEntry::Awake() {
    BuildingSceneEntry::Awake();
    if (!_baseRenderer) {
        return;
    }
    // Islands of one parent overlap at their shores; lifting each base plate by its place among
    // the siblings keeps two plates from ever sharing a height and flickering.
    int index = 0;
    if (engine::GameObject* parent = GetGameObject().Parent()) {
        const auto& siblings = parent->Children();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == &GetGameObject()) {
                index = static_cast<int>(i);
            }
        }
    }
    _baseRenderer->GetTransform().Translate({0.0f, 0.001f * static_cast<float>(index), 0.0f});
}

void IslandSceneEntry::OnValidate() {
    BuildingSceneEntry::OnValidate();
    if (_baseRenderer) {
        return;
    }
    engine::GameObject* ready = GetGameObject().Find("ReadyState");
    if (!ready) {
        return;
    }
    static constexpr std::array<std::string_view, 3> Geometries{"Geometry", "Geometry20x12", "Geometry6x6"};
    for (std::string_view name : Geometries) {
        if (engine::GameObject* geometry = ready->Find(name)) {
            _baseRenderer = geometry->Find("Base");
            return;
        }
    }
}

void IslandSceneEntry::RemapReferences(const engine::CloneMap& map) {
    BuildingSceneEntry::RemapReferences(map);
    _baseRenderer = map.Map(_baseRenderer);
}
