#pragma once

#include "engine/scene/Routine.h"
#include "scene/BuildingSceneEntry.h"

// An island: a building whose ready look is its floor. Closed, it shows the same ground without a
// floor; revealed, that ground rises from the sea with a splash once the camera looks at it.
class IslandSceneEntry : public BuildingSceneEntry {
public:
    // How long the rise takes, and how deep under the surface the ground starts.
    static constexpr float RiseDuration = 1.1f;
    static constexpr float RiseDepth = 2.4f;
    std::string_view Tag() const override { return GameTags::Island; }

    // The node of the island's base plate.
    void SetBaseRenderer(engine::GameObject* baseRenderer) { _baseRenderer = baseRenderer; }
    engine::GameObject* BaseRenderer() const { return _baseRenderer; }

    // The ground of the closed look, where the island lies in x-z and the height of the sea.
    void SetGround(engine::GameObject* ground, Vec2 centre, Vec2 size, float waterLevel) {
        _ground = ground;
        _centre = centre;
        _size = size;
        _waterLevel = waterLevel;
    }
    engine::GameObject* Ground() const { return _ground; }
    // Revealed: the ground waits under the sea until the camera sees where it will stand, then
    // rises. Where nothing is drawn it is simply there.
    void Emerge();
    bool IsEmerging() const { return _emerging; }

    // Finds the base plate by its authored names when none is set: ReadyState, then Geometry (or
    // Geometry20x12, or Geometry6x6), then Base.
    void OnValidate() override;

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Rise();
    bool IsInCameraView() const;
    void Splash(float share) const;
    void SetGroundDepth(float depth);

    engine::GameObject* _baseRenderer = nullptr;
    engine::GameObject* _ground = nullptr;
    Vec2 _centre{};
    Vec2 _size{};
    Vec3 _groundRest{};
    float _waterLevel = 0.0f;
    bool _emerging = false;
};
