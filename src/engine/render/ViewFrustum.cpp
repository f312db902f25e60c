/*
 * Cuts a combined view matrix into six planes for sphere tests, and separately traces a camera's
 * rays to the ground to find the area it can show. The constructor normalises the planes so that
 * MayShow can compare distances with a radius. EndsOfViewRays works from the view matrix and lens
 * instead, and ViewFootprint flattens its ray ends into an x-z box.
 */
#include "engine/render/ViewFrustum.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    const glm::vec4 rows[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z, so each axis
    // gives two planes: w + x >= 0 and w - x >= 0.
    for (int i = 0; i < 3; ++i) {
        _planes[2 * i] = rows[3] + rows[i];
        _planes[2 * i + 1] = rows[3] - rows[i];
    }
    for (glm::vec4& plane : _planes) {
        plane /= glm::length(glm::vec3(plane));
    }
}

bool ViewFrustum::MayShow(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : _planes) {
        // A sphere just past a corner can be outside without being fully behind one plane; it
        // still passes.
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

ViewRayEnds EndsOfViewRays(const glm::mat4& view, float verticalFieldOfViewDegrees, float aspect,
                           float distance, float groundLevel) {
    const glm::mat4 toWorld = glm::inverse(view);
    ViewRayEnds result;
    result.eye = glm::vec3(toWorld[3]);
    const float t = std::tan(glm::radians(verticalFieldOfViewDegrees) * 0.5f);
    // The four corner rays and the middle one, which reaches furthest where the view is cut off
    // by distance rather than by the ground.
    const glm::vec2 rays[5] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (int i = 0; i < 5; ++i) {
        // The left-handed view looks along +z.
        const glm::vec3 ray =
            glm::normalize(glm::vec3(toWorld * glm::vec4(rays[i].x * t * aspect, rays[i].y * t, 1.0f, 0.0f)));
        float reach = distance;
        // Level or rising rays never meet the ground, and the threshold keeps the division away
        // from zero. With the eye 10 above ground and ray.y = -0.5, the reach is 20.
        if (ray.y < -1e-4f && result.eye.y > groundLevel) {
            reach = std::min(reach, (groundLevel - result.eye.y) / ray.y);
        }
        result.ends[i] = result.eye + ray * reach;
    }
    return result;
}

void ViewFootprint(const glm::mat4& view, float verticalFieldOfViewDegrees, float aspect, float distance,
                   float groundLevel, glm::vec2& min, glm::vec2& max) {
    const ViewRayEnds rays = EndsOfViewRays(view, verticalFieldOfViewDegrees, aspect, distance, groundLevel);
    min = max = glm::vec2(rays.eye.x, rays.eye.z);
    for (const glm::vec3& end : rays.ends) {
        min = glm::min(min, glm::vec2(end.x, end.z));
        max = glm::max(max, glm::vec2(end.x, end.z));
    }
}

} // namespace engine
