#include "engine/render/ShadowFrustum.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ViewFrustum.h"

namespace engine {

void ShadowFocus(const ShadowFit& fit, glm::vec3& centre, float& radius) {
    const ViewRayEnds rays = EndsOfViewRays(fit.cameraView, fit.verticalFieldOfViewDegrees, fit.aspect,
                                            fit.shadowDistance, fit.groundLevel);
    glm::vec3 min = rays.ends[0], max = rays.ends[0];
    for (const glm::vec3& end : rays.ends) {
        min = glm::min(min, end);
        max = glm::max(max, end);
    }
    centre = (min + max) * 0.5f;
    radius = 0.0f;
    for (const glm::vec3& end : rays.ends) {
        radius = std::max(radius, glm::length(end - centre));
    }
    // A metre more for what stands on the ground at the view's edge, and whole metres so that small
    // turns of the camera never change the texels' size.
    radius = std::ceil(radius + 1.0f);
}

ShadowFrustum FitShadowFrustum(const ShadowFit& fit) {
    glm::vec3 centre;
    float radius;
    ShadowFocus(fit, centre, radius);

    const glm::vec3 forward = glm::normalize(fit.lightDirection);
    const glm::vec3 up =
        std::abs(forward.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Looking from the origin along the light: only the orientation, so that the snapping below
    // happens in a grid fixed to the world.
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), forward, up);
    glm::vec3 lightCentre = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(fit.mapSize);
    lightCentre.x = std::floor(lightCentre.x / texel) * texel;
    lightCentre.y = std::floor(lightCentre.y / texel) * texel;

    const glm::mat4 projection = glm::orthoLH_NO(
        lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius, lightCentre.y + radius,
        lightCentre.z - radius - fit.casterReach, lightCentre.z + radius);
    return {projection * lightView, texel};
}

} // namespace engine
