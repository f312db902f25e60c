#include "scene/IslandSceneEntry.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/fx/Effects.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "scene/SceneEffects.h"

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
    if (_ground) {
        _ground->GetTransform().Translate({0.0f, 0.001f * static_cast<float>(index), 0.0f});
        _groundRest = _ground->GetTransform().LocalPosition();
    }
}

void IslandSceneEntry::Emerge() {
    if (!_ground || !engine::Effects::IfDrawn(GetWorld())) {
        return;
    }
    StopAllRoutines();
    StartRoutine(Rise());
}

void IslandSceneEntry::SetGroundDepth(float depth) {
    _ground->GetTransform().SetLocalPosition(_groundRest - Vec3{0.0f, depth, 0.0f});
}

bool IslandSceneEntry::IsInCameraView() const {
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera) {
        return true;
    }
    // Its middle well inside the picture, so the whole rise is seen and not only an edge of it.
    const Vec3 screen = camera->WorldToScreenPoint({_centre.x, 0.0f, _centre.y});
    const float marginX = 0.15f * static_cast<float>(camera->PixelWidth);
    const float marginY = 0.15f * static_cast<float>(camera->PixelHeight);
    return screen.z > 0.0f && screen.x > marginX &&
           screen.x < static_cast<float>(camera->PixelWidth) - marginX && screen.y > marginY &&
           screen.y < static_cast<float>(camera->PixelHeight) - marginY;
}

void IslandSceneEntry::Splash(float share) const {
    // Spray along the edges, where the ground breaks the surface.
    const Vec2 half = _size * 0.5f;
    constexpr int PerSide = 5;
    for (int i = 0; i < PerSide; ++i) {
        const float f = (static_cast<float>(i) + 0.5f) / PerSide;
        const float x = _centre.x - half.x + _size.x * f;
        const float z = _centre.y - half.y + _size.y * f;
        SceneEffects::Splash(GetWorld(), {x, _waterLevel, _centre.y - half.y}, share);
        SceneEffects::Splash(GetWorld(), {x, _waterLevel, _centre.y + half.y}, share);
        SceneEffects::Splash(GetWorld(), {_centre.x - half.x, _waterLevel, z}, share);
        SceneEffects::Splash(GetWorld(), {_centre.x + half.x, _waterLevel, z}, share);
    }
}

engine::Routine IslandSceneEntry::Rise() {
    _emerging = true;
    SetGroundDepth(RiseDepth);
    // A reveal the camera does not see yet waits for it (a focus on its way there, the player
    // walking up to it).
    while (!IsInCameraView()) {
        co_await engine::NextFrame{};
    }
    Splash(0.6f);
    bool broke = false;
    for (float t = 0.0f; t < RiseDuration;) {
        co_await engine::NextFrame{};
        t += GetWorld().Time().deltaTime;
        const float eased = engine::Evaluate(engine::Ease::OutBack, std::min(t / RiseDuration, 1.0f));
        SetGroundDepth(RiseDepth * (1.0f - eased));
        if (!broke && eased > 0.7f) {
            broke = true;
            Splash(1.0f);
        }
    }
    SetGroundDepth(0.0f);
    _emerging = false;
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
    _ground = map.Map(_ground);
}
