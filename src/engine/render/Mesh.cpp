/*
 * Keeps a mesh's parallel per-vertex arrays usable: empties them together, rebuilds normals from
 * positions and indices, measures the extent and checks that sizes and indices agree. Rebuilding
 * normals tolerates bad indices, while the validity check reports them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    occlusion.clear();
    indices.clear();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3::Zero());
    // An incomplete last triangle is ignored: with 7 indices the loop runs at 0 and 3, then stops
    // because 6 + 2 is not below 7.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            continue;
        }
        // Unnormalised, so larger faces weigh more in the average.
        Vec3 face = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& normal : normals) {
        normal = normal.Normalized();
    }
}

void Mesh::Bounds(Vec3& min, Vec3& max) const {
    if (vertices.empty()) {
        min = max = Vec3::Zero();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    min = max = vertices.front();
    for (const Vec3& v : vertices) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
    }
}

bool Mesh::IsValid() const {
    auto channelFits = [this](std::size_t size) {
        // An empty channel counts as absent.
        return size == 0 || size == vertices.size();
    };
    if (indices.size() % 3 != 0 || !channelFits(normals.size()) || !channelFits(colors.size()) ||
        !channelFits(uv.size()) || !channelFits(occlusion.size())) {
        return false;
    }
    return std::all_of(indices.begin(), indices.end(),
                       [this](std::uint32_t i) { return i < vertices.size(); });
}

} // namespace engine
