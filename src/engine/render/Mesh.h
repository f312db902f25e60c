#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace engine {

// Triangles for the renderer: per-vertex positions with optional normals, colours, texture
// coordinates (channel 0) and ambient occlusion (1 open, 0 fully shut in), and one list of
// indices, three per triangle.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<float> occlusion;
    std::vector<std::uint32_t> indices;
    // Closed and wound outwards as the voxel mesher winds it: a renderer may skip the faces turned
    // away from the eye.
    bool closed = false;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    void Clear();
    // Face normals averaged per vertex.
    void RecalculateNormals();
    // The minimum and maximum corners around all vertices (both zero for an empty mesh).
    void Bounds(Vec3& min, Vec3& max) const;
    // Whether every index names a vertex and the optional channels match the vertex count.
    bool IsValid() const;
};

} // namespace engine
