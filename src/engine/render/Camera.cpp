/*
 * Keeps a per-world list of enabled cameras and converts between screen pixels and world space.
 * Enabling a camera lists it, disabling or destroying it takes it out, and Main picks from that
 * list. Both conversions use the same cached tangent, so a pixel and the ray through it agree on
 * the widened portrait view.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The world's enabled cameras, in the order they were enabled: a game has one or two.
struct EnabledCameras {
    std::vector<Camera*> cameras;
};

} // namespace

void Camera::OnEnable() {
    RenderedBehaviour::OnEnable();
    std::vector<Camera*>& cameras = GetWorld().Get<EnabledCameras>().cameras;
    // Enabling twice must not list a camera twice; one that was disabled and enabled again goes to
    // the end, which changes Main's fallback.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) {
        cameras.push_back(this);
    }
}

void Camera::OnDisable() {
    RenderedBehaviour::OnDisable();
    if (EnabledCameras* enabled = GetWorld().Find<EnabledCameras>()) {
        std::erase(enabled->cameras, this);
    }
}

// The list holds raw pointers, so a camera must be gone from it before its memory is, or Main
// would read a dangling one. Erasing one that already left does nothing.
void Camera::OnDestroy() {
    if (EnabledCameras* enabled = GetWorld().Find<EnabledCameras>()) {
        std::erase(enabled->cameras, this);
    }
}

float Camera::EffectiveFieldOfView() const {
    constexpr float WidestPortraitFieldOfView = 80.0f;
    const float aspect = Aspect();
    if (aspect >= 1.0f || FieldOfView >= WidestPortraitFieldOfView) {
        return FieldOfView;
    }
    // Dividing the half-angle's tangent by the aspect gives the height at which the width spans
    // FieldOfView: 60° at aspect 0.8 becomes about 71.6°, while at 0.5625 it would be about 91.5°
    // and is capped at 80°.
    const float widened = 2.0f * std::atan(std::tan(FieldOfView * 0.5f * DegToRad) / aspect) * RadToDeg;
    return std::min(widened, WidestPortraitFieldOfView);
}

float Camera::HalfViewHeight() const {
    // The inputs are public fields that change without notice, so they are compared on each call;
    // the initial NaN equals nothing, which forces the first computation.
    if (!(FieldOfView == _halfViewHeightFieldOfView) || PixelWidth != _halfViewHeightWidth ||
        PixelHeight != _halfViewHeightHeight) {
        _halfViewHeight = std::tan(EffectiveFieldOfView() * 0.5f * DegToRad);
        _halfViewHeightFieldOfView = FieldOfView;
        _halfViewHeightWidth = PixelWidth;
        _halfViewHeightHeight = PixelHeight;
    }
    return _halfViewHeight;
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
    const Transform& transform = GetTransform();
    const float halfHeight = HalfViewHeight();
    float halfWidth = halfHeight * Aspect();
    // From pixels to -1..1 across the view.
    float nx = PixelWidth > 0 ? screenPoint.x / static_cast<float>(PixelWidth) * 2.0f - 1.0f : 0.0f;
    float ny = PixelHeight > 0 ? screenPoint.y / static_cast<float>(PixelHeight) * 2.0f - 1.0f : 0.0f;
    Vec3 direction = transform.TransformDirection(Vec3{nx * halfWidth, ny * halfHeight, 1.0f}).Normalized();
    // A slanted ray travels further to reach the near plane, hence the division by its cosine: at
    // 0.3 and a cosine of 0.6 it starts 0.5 along.
    Vec3 origin =
        transform.Position() + direction * (NearClipPlane / Vec3::Dot(direction, transform.Forward()));
    return Ray{origin, direction};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& transform = GetTransform();
    Vec3 local = transform.Rotation().Inverse() * (world - transform.Position());
    // A point level with the camera has no projection, and dividing by its z would blow up.
    if (std::fabs(local.z) < 1e-6f) {
        return {0, 0, local.z};
    }
    const float halfHeight = HalfViewHeight();
    float halfWidth = halfHeight * Aspect();
    // Behind the camera z is negative and mirrors both coordinates, so callers must check the
    // returned z before using the pixels.
    float nx = local.x / (local.z * halfWidth);
    float ny = local.y / (local.z * halfHeight);
    return {(nx + 1.0f) * 0.5f * static_cast<float>(PixelWidth),
            (ny + 1.0f) * 0.5f * static_cast<float>(PixelHeight), local.z};
}

Camera* Camera::Main(const World& world) {
    const EnabledCameras* enabled = world.Find<EnabledCameras>();
    if (!enabled) {
        return nullptr;
    }
    Camera* first = nullptr;
    for (Camera* camera : enabled->cameras) {
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        if (camera->GetGameObject().CompareTag("MainCamera")) {
            return camera;
        }
        // Only a fallback: the loop goes on, since a tagged camera may come later.
        first = first ? first : camera;
    }
    return first;
}

} // namespace engine
