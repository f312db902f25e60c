#pragma once

#include <cmath>
#include <imgui.h>

#include "engine/render/Camera.h"

namespace engine {

// Where points of the world land on the panels' canvas (ImGui's logical pixels, top down), and how
// many of those pixels a world unit spans there.
class WorldProjection {
public:
    WorldProjection(const Camera& camera, int framebufferWidth, int framebufferHeight)
        : _camera(camera), _width(static_cast<float>(framebufferWidth)),
          _height(static_cast<float>(framebufferHeight)) {
        const float scale = ImGui::GetIO().DisplayFramebufferScale.y;
        _scale = scale > 0.0f ? scale : 1.0f;
        const float halfHeight = std::tan(camera.EffectiveFieldOfView() * 0.5f * 3.14159265f / 180.0f);
        _unitsToPixels = _height * 0.5f / (halfHeight > 0.0f ? halfHeight : 1.0f) / _scale;
    }

    // False for a point behind the camera or farther than `margin` pixels off the screen.
    bool Project(Vec3 world, ImVec2& at, float& pixelsPerUnit, float margin = 0.0f) const {
        const Vec3 p = _camera.WorldToScreenPoint(world);
        if (p.z <= _camera.NearClipPlane || p.x < -margin || p.x > _width + margin || p.y < -margin ||
            p.y > _height + margin) {
            return false;
        }
        at = {p.x / _scale, (_height - p.y) / _scale};
        pixelsPerUnit = _unitsToPixels / p.z;
        return true;
    }
    // Depth along the view, for sorting far to near.
    float Depth(Vec3 world) const { return _camera.WorldToScreenPoint(world).z; }
    // The canvas height in logical pixels.
    float CanvasHeight() const { return _height / _scale; }

private:
    const Camera& _camera;
    float _width;
    float _height;
    float _scale = 1.0f;
    float _unitsToPixels = 1.0f;
};

inline ImU32 ToImColor(const Color& c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a * alpha});
}

inline ImTextureID ToImTexture(unsigned texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

} // namespace engine
