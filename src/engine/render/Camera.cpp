/*
 * Converts between world points and screen pixels for a perspective view, and picks a world's main
 * camera. Both conversions take the view's half height and half width at distance 1 from
 * EffectiveFieldOfView and Aspect, so they have to change together to stay each other's inverse.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

float Camera::EffectiveFieldOfView() const {
    constexpr float WidestPortraitFieldOfView = 80.0f;
    const float aspect = Aspect();
    if (aspect >= 1.0f || FieldOfView >= WidestPortraitFieldOfView) {
        return FieldOfView;
    }
    // Makes the horizontal angle equal FieldOfView, then caps the vertical one. For 60°, an aspect
    // of 0.75 gives about 75.2°; 0.5 would give about 98°, so 80° is used.
    const float widened = 2.0f * std::atan(std::tan(FieldOfView * 0.5f * DegToRad) / aspect) * RadToDeg;
    return std::min(widened, WidestPortraitFieldOfView);
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
    const Transform& transform = GetTransform();
    float halfHeight = std::tan(EffectiveFieldOfView() * 0.5f * DegToRad);
    float halfWidth = halfHeight * Aspect();
    // From pixels to -1..1 across the view.
    float nx = PixelWidth > 0 ? screenPoint.x / static_cast<float>(PixelWidth) * 2.0f - 1.0f : 0.0f;
    float ny = PixelHeight > 0 ? screenPoint.y / static_cast<float>(PixelHeight) * 2.0f - 1.0f : 0.0f;
    Vec3 direction = transform.TransformDirection(Vec3{nx * halfWidth, ny * halfHeight, 1.0f}).Normalized();
    // NearClipPlane is measured along the forward direction, so a slanted ray must go further to
    // reach it: where the cosine is 0.5, 0.3 becomes 0.6.
    Vec3 origin =
        transform.Position() + direction * (NearClipPlane / Vec3::Dot(direction, transform.Forward()));
    return Ray{origin, direction};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& transform = GetTransform();
    Vec3 local = transform.Rotation().Inverse() * (world - transform.Position());
    // A point level with the camera has no projection, and the divisions by z below would blow up.
    if (std::fabs(local.z) < 1e-6f) {
        return {0, 0, local.z};
    }
    float halfHeight = std::tan(EffectiveFieldOfView() * 0.5f * DegToRad);
    float halfWidth = halfHeight * Aspect();
    // Behind the camera z is negative, which mirrors x and y; check the sign of the returned z
    // before using the pixels.
    float nx = local.x / (local.z * halfWidth);
    float ny = local.y / (local.z * halfHeight);
    return {(nx + 1.0f) * 0.5f * static_cast<float>(PixelWidth),
            (ny + 1.0f) * 0.5f * static_cast<float>(PixelHeight), local.z};
}

Camera* Camera::Main(const World& world) {
    if (GameObject* tagged = world.FindWithTag("MainCamera")) {
        // A tagged object whose camera is missing or inactive does not end the search; the lookup
        // by type follows.
        if (Camera* camera = tagged->GetComponent<Camera>(); camera && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    Camera* camera = world.FindObjectOfType<Camera>();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

} // namespace engine
