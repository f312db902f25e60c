#pragma once

#include <limits>

#include "engine/physics/Ray.h"
#include "engine/render/Color.h"
#include "engine/render/RenderedBehaviour.h"

namespace engine {

class World;

enum class DepthTextureMode { None, Depth };

// A perspective view from its object's position along its forward direction. Screen points are in
// pixels from the bottom-left corner of a PixelWidth × PixelHeight view, which the backend keeps
// up to date.
class Camera : public RenderedBehaviour {
public:
    Camera() : RenderedBehaviour(Role::Camera) {}
    // Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    Color ClearColor{0.19f, 0.3f, 0.47f, 1.0f};
    DepthTextureMode DepthMode = DepthTextureMode::None;
    int PixelWidth = 1280;
    int PixelHeight = 720;

    float Aspect() const {
        return PixelHeight > 0 ? static_cast<float>(PixelWidth) / static_cast<float>(PixelHeight) : 1.0f;
    }
    // The vertical field of view the view is drawn with: FieldOfView, widened in a portrait view
    // until the view is FieldOfView across too (at most 80°), since a phone held upright would
    // otherwise see a narrow strip of the world.
    float EffectiveFieldOfView() const;
    // The ray from the camera through a screen point (its z is ignored), starting on the near plane.
    Ray ScreenPointToRay(Vec3 screenPoint) const;
    // Where a world point appears: pixels, and its distance in front of the camera as z.
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The first active camera whose object is tagged "MainCamera", else the first active camera;
    // nullptr when there is none. Asked every frame by what points at or follows the view, so it
    // reads the world's list of enabled cameras rather than searching the scene.
    static Camera* Main(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The tangent of half the drawn vertical field of view, worked out again only when the field
    // of view or the pixel size changed: the pointer at the screen's edge asks every frame.
    float HalfViewHeight() const;

    mutable float _halfViewHeight = 0.0f;
    // What _halfViewHeight was worked out for; NaN before the first time.
    mutable float _halfViewHeightFieldOfView = std::numeric_limits<float>::quiet_NaN();
    mutable int _halfViewHeightWidth = 0;
    mutable int _halfViewHeightHeight = 0;
};

} // namespace engine
