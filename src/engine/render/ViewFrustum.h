#pragma once

#include <glm/glm.hpp>

namespace engine {

// The six planes of a view (perspective or orthographic), taken from its combined matrix, each as
// a x + b y + c z + d >= 0 inside: to skip what a camera or a light cannot see.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside.
    bool MayShow(glm::vec3 centre, float radius) const;

private:
    glm::vec4 _planes[6];
};

// Where the view's four corner rays and its middle ray end: on the plane y = `groundLevel` where they
// reach it, else `distance` away. A left-handed view with its lens.
struct ViewRayEnds {
    glm::vec3 eye{0.0f};
    glm::vec3 ends[5];
};
ViewRayEnds EndsOfViewRays(const glm::mat4& view, float verticalFieldOfViewDegrees, float aspect,
                           float distance, float groundLevel);

// The ground area (x-z, min and max corners) that the camera can show between `groundLevel` and its
// own height, up to `distance` away.
void ViewFootprint(const glm::mat4& view, float verticalFieldOfViewDegrees, float aspect, float distance,
                   float groundLevel, glm::vec2& min, glm::vec2& max);

} // namespace engine
