/*
 * Turns the pointer events of the current frame into a scene entry or a screen point. The press
 * and release queries pick a touch through TouchPosition, which drops touches over the canvas and
 * flips the y axis, then hand the point to GetSceneEntry for the physics ray. MousePosition stops
 * at the screen point, which has the form GetSceneEntry takes. While IsEnabled is false, these
 * queries come back empty.
 */
#include "scene/SceneRaycaster.h"

#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "loop/SceneEntry.h"

SceneEntry* SceneRaycaster::RaycastEntryAtPressPosition() const {
    std::optional<Vec3> point = TouchPosition(true);
    return point ? GetSceneEntry(*point) : nullptr;
}

SceneEntry* SceneRaycaster::RaycastEntryAtReleasePosition() const {
    std::optional<Vec3> point = TouchPosition(false);
    return point ? GetSceneEntry(*point) : nullptr;
}

// Checks IsEnabled itself because it is public and may get a point that did not pass through
// TouchPosition.
SceneEntry* SceneRaycaster::GetSceneEntry(Vec3 screenPosition) const {
    if (!IsEnabled) {
        return nullptr;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(_camera->GetWorld(), _camera->ScreenPointToRay(screenPosition), hit) ||
        !hit.collider) {
        return nullptr;
    }
    // The entry is looked up on the object that owns the hit collider, so that object has to carry
    // both.
    return hit.collider->GetGameObject().GetComponent<SceneEntry>();
}

std::optional<Vec3> SceneRaycaster::TouchPosition(bool began) const {
    if (!IsEnabled) {
        return std::nullopt;
    }
    // Other pointer kinds are skipped, but the first touch decides alone: if one finger's Up is
    // listed before another's Down, a press query finds nothing.
    const engine::PointerPhase wanted = began ? engine::PointerPhase::Down : engine::PointerPhase::Up;
    for (const engine::PointerEvent& event : _camera->GetWorld().Get<engine::InputState>().PointerEvents()) {
        if (event.kind != engine::PointerKind::Touch) {
            continue;
        }
        // Only the first touch of the frame counts.
        if (event.phase != wanted || IsOverInterface(event.position)) {
            return std::nullopt;
        }
        return ToScreenPoint(event.position);
    }
    return std::nullopt;
}

std::optional<Vec3> SceneRaycaster::MousePosition(bool pressed) const {
    if (!IsEnabled) {
        return std::nullopt;
    }
    // Unlike with touches, mouse events of the other phase are passed over, so a Down listed after
    // an Up is still found.
    const engine::PointerPhase wanted = pressed ? engine::PointerPhase::Down : engine::PointerPhase::Up;
    for (const engine::PointerEvent& event : _camera->GetWorld().Get<engine::InputState>().PointerEvents()) {
        if (event.kind == engine::PointerKind::Mouse && event.phase == wanted) {
            if (IsOverInterface(event.position)) {
                return std::nullopt;
            }
            return ToScreenPoint(event.position);
        }
    }
    return std::nullopt;
}

bool SceneRaycaster::IsOverInterface(Vec2 inputPosition) const {
    const auto* canvas = _camera->GetWorld().FindObjectOfType<engine::ui::Canvas>();
    // Without a canvas nothing counts as covered, and the point goes on to the scene.
    return canvas && canvas->HitTest(canvas->ToCanvasPoint(inputPosition)) != nullptr;
}

Vec3 SceneRaycaster::ToScreenPoint(Vec2 inputPosition) const {
    // With a PixelHeight of 1080, an input y of 100 becomes 980.
    return {inputPosition.x, static_cast<float>(_camera->PixelHeight) - inputPosition.y, 0.0f};
}
