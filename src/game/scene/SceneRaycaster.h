#pragma once

#include <optional>

#include "core/Vec.h"
#include "engine/render/Camera.h"

class SceneEntry;

// Finds the scene entry under a touch, by a physics ray from the camera. Touches over the user
// interface find nothing.
class SceneRaycaster {
public:
    explicit SceneRaycaster(engine::Camera& camera) : _camera(&camera) {}

    bool IsEnabled = true;

    // The entry under a touch that begins in this frame.
    SceneEntry* RaycastEntryAtPressPosition() const;
    // The entry under a touch that ends in this frame.
    SceneEntry* RaycastEntryAtReleasePosition() const;
    // The entry on the object the ray through the screen point (pixels, bottom-left origin) hits.
    SceneEntry* GetSceneEntry(Vec3 screenPosition) const;

    // The same with the left mouse button, for desktop play.
    std::optional<Vec3> MousePosition(bool pressed) const;

private:
    std::optional<Vec3> TouchPosition(bool began) const;
    bool IsOverInterface(Vec2 inputPosition) const;
    // Input points have their origin at the top left; the camera's at the bottom left.
    Vec3 ToScreenPoint(Vec2 inputPosition) const;

    engine::Camera* _camera;
};
