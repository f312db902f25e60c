#pragma once

#include <glm/glm.hpp>

namespace engine {

// The directional light's view for a shadow map: an orthographic box along the light around a
// sphere that holds what the camera sees of the ground. While the camera follows the avatar the
// sphere keeps its size (whole metres) and its centre moves in whole texels of the map, so the
// shadows' edges keep still instead of crawling.
struct ShadowFrustum {
    glm::mat4 viewProjection{1.0f};
    // World units per texel of the map.
    float texelSize = 0.0f;
};

struct ShadowFit {
    // The camera, as its left-handed view matrix and its lens.
    glm::mat4 cameraView{1.0f};
    float verticalFieldOfViewDegrees = 60.0f;
    float aspect = 1.0f;
    // Shadows are drawn up to this distance from the camera, on ground at this height.
    float shadowDistance = 30.0f;
    float groundLevel = 0.0f;
    // Direction the light travels (towards the ground).
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    int mapSize = 1024;
    // How far beyond the sphere, towards the light, things still cast into it.
    float casterReach = 30.0f;
};

// The sphere around the seen ground: centred on it, its radius rounded up to whole metres.
void ShadowFocus(const ShadowFit& fit, glm::vec3& centre, float& radius);
ShadowFrustum FitShadowFrustum(const ShadowFit& fit);

} // namespace engine
