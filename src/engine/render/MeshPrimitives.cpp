/*
 * Builds simple meshes by appending quads, discs and tapered sides to one growing Mesh. Everything
 * goes through AddVertex, which extends positions, normals, texture coordinates and colours
 * together and hands back the index that the triangles then use. The cylinder and cone are put
 * together from the same side and cap helpers, so both pass the same clamped segment count to each
 * part. The shore band instead lays out its own vertices, and its index arithmetic depends on the
 * order in which they are added.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

namespace engine::MeshPrimitives {
namespace {

constexpr float TwoPi = 6.28318530718f;

// The four channels must grow in step, since one index addresses all of them; occlusion stays
// empty, which counts as absent.
std::uint32_t AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv, Color color) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(uv);
    mesh.colors.push_back(color);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A quad from four corners in counter-clockwise order seen from its front.
void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Color color) {
    std::uint32_t ia = AddVertex(mesh, a, normal, {0, 0}, color);
    std::uint32_t ib = AddVertex(mesh, b, normal, {1, 0}, color);
    std::uint32_t ic = AddVertex(mesh, c, normal, {1, 1}, color);
    std::uint32_t id = AddVertex(mesh, d, normal, {0, 1}, color);
    // The two triangles share the diagonal from a to c, so four vertices serve six indices.
    mesh.indices.insert(mesh.indices.end(), {ia, ib, ic, ia, ic, id});
}

// A disc of `segments` around the y axis at height y, facing up or down.
void AddCap(Mesh& mesh, float radius, float y, int segments, bool up, Color color) {
    Vec3 normal = up ? Vec3::Up() : -Vec3::Up();
    std::uint32_t centre = AddVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f}, color);
    // The rim follows the centre directly, so rim vertex i has index first + i. The cap adds its
    // own rim instead of reusing the side's, because its normals point along y and the edge has to
    // stay sharp.
    std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i < segments; ++i) {
        float angle = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
        float x = std::cos(angle), z = std::sin(angle);
        AddVertex(mesh, {x * radius, y, z * radius}, normal, {0.5f + x * 0.5f, 0.5f + z * 0.5f}, color);
    }
    for (int i = 0; i < segments; ++i) {
        std::uint32_t a = first + static_cast<std::uint32_t>(i);
        // The modulo closes the disc: with 12 segments the last triangle joins rim vertex 11 to
        // rim vertex 0.
        std::uint32_t b = first + static_cast<std::uint32_t>((i + 1) % segments);
        // Angles run from x towards z, which is clockwise seen from above, so the upper cap swaps
        // a and b to face up and the lower one keeps their order to face down.
        if (up) {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        }
    }
}

// The side of a cylinder or cone between radius r0 at y = 0 and r1 at y = height.
void AddSide(Mesh& mesh, float r0, float r1, float height, int segments, Color color) {
    // The upward part of the normal for an outward part of 1. A cylinder gives 0, so its normals
    // are level; a cone of radius 1 and height 2 gives 0.5. The lower limit on the height avoids a
    // division by zero for a flat shape.
    float slope = (r0 - r1) / std::max(height, 1e-6f);
    for (int i = 0; i < segments; ++i) {
        float a0 = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = TwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        Vec3 n0 = Vec3{d0.x, slope, d0.z}.Normalized(), n1 = Vec3{d1.x, slope, d1.z}.Normalized();
        float u0 = static_cast<float>(i) / static_cast<float>(segments);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // Each segment has four vertices of its own, so the last one can end at u = 1 where the
        // first begins at u = 0. Neighbours still repeat the same normal at their common edge,
        // which keeps the shading smooth.
        std::uint32_t b0 = AddVertex(mesh, d0 * r0, n0, {u0, 0}, color);
        std::uint32_t b1 = AddVertex(mesh, d1 * r0, n1, {u1, 0}, color);
        std::uint32_t t1 = AddVertex(mesh, d1 * r1 + Vec3{0, height, 0}, n1, {u1, 1}, color);
        std::uint32_t t0 = AddVertex(mesh, d0 * r1 + Vec3{0, height, 0}, n0, {u0, 1}, color);
        mesh.indices.insert(mesh.indices.end(), {b0, t0, t1, b0, t1, b1});
    }
}

} // namespace

Mesh Box(Vec3 size, Color color) {
    Mesh mesh;
    Vec3 h = size * 0.5f;
    // Each face counter-clockwise seen from outside.
    AddQuad(mesh, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1}, color);
    AddQuad(mesh, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1},
            color);
    AddQuad(mesh, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0}, color);
    AddQuad(mesh, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0},
            color);
    AddQuad(mesh, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0}, color);
    AddQuad(mesh, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0},
            color);
    return mesh;
}

Mesh Plane(float width, float depth, Color color) {
    Mesh mesh;
    float hx = width * 0.5f, hz = depth * 0.5f;
    // Starting at the +z edge makes the quad face up; v runs from 0 there to 1 at the -z edge.
    AddQuad(mesh, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}, {-hx, 0, -hz}, Vec3::Up(), color);
    return mesh;
}

Mesh Cylinder(float radius, float height, int segments, Color color) {
    Mesh mesh;
    // Fewer than three segments would enclose no area.
    segments = std::max(segments, 3);
    AddSide(mesh, radius, radius, height, segments, color);
    AddCap(mesh, radius, height, segments, true, color);
    AddCap(mesh, radius, 0.0f, segments, false, color);
    return mesh;
}

Mesh Cone(float radius, float height, int segments, Color color) {
    Mesh mesh;
    segments = std::max(segments, 3);
    // With a top radius of 0 both upper vertices of a segment meet at the tip, each with its own
    // side's normal, and one of the segment's two triangles has no area.
    AddSide(mesh, radius, 0.0f, height, segments, color);
    AddCap(mesh, radius, 0.0f, segments, false, color);
    return mesh;
}

Mesh ShoreRing(float width, float depth, float band, int cornerSegments, Color color) {
    Mesh mesh;
    cornerSegments = std::max(cornerSegments, 1);
    const float hx = width * 0.5f, hz = depth * 0.5f;
    // Corners counter-clockwise seen from above; each corner's arc sweeps a quarter turn.
    const Vec3 corners[4] = {{hx, 0, hz}, {-hx, 0, hz}, {-hx, 0, -hz}, {hx, 0, -hz}};
    // Only alpha differs from the inner colour, so the band fades without changing its tint.
    const Color clear{color.r, color.g, color.b, 0.0f};
    float along = 0.0f;
    // Equals the first outer point, at angle 0 of corner 0, so the distance along the shore starts
    // at 0.
    Vec3 previous = corners[0] + Vec3{band, 0, 0};
    std::uint32_t inner[4], firstOuter[4];
    for (int c = 0; c < 4; ++c) {
        inner[c] = AddVertex(mesh, corners[c], Vec3::Up(), {0, along}, color);
        for (int k = 0; k <= cornerSegments; ++k) {
            // Corner c starts at c quarter turns: with 6 steps, c = 1 and k = 3 give 1.5 quarters,
            // or 135 degrees, pointing diagonally out from the corner at -x, +z.
            const float angle =
                TwoPi * 0.25f *
                (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(cornerSegments));
            const Vec3 outer = corners[c] + Vec3{std::cos(angle), 0, std::sin(angle)} * band;
            along += (outer - previous).Magnitude();
            previous = outer;
            const std::uint32_t index = AddVertex(mesh, outer, Vec3::Up(), {1, along}, clear);
            // The first step of an arc has no outer vertex of the same corner before it, so it is
            // only remembered. From the second step on, index - 1 is the previous outer vertex.
            if (k == 0) {
                firstOuter[c] = index;
            } else {
                // The rounded corner: a fan around the floor's corner.
                mesh.indices.insert(mesh.indices.end(), {inner[c], index - 1, index});
            }
        }
    }
    // The straight sides between one corner's last step and the next corner's first.
    for (int c = 0; c < 4; ++c) {
        const int next = (c + 1) % 4;
        // Holds because a corner's outer vertices are added without a gap. With 6 steps, corner 0
        // has its inner vertex at 0 and its outer ones at 1 to 7, and 1 + 6 gives 7.
        const std::uint32_t lastOuter = firstOuter[c] + static_cast<std::uint32_t>(cornerSegments);
        mesh.indices.insert(mesh.indices.end(),
                            {inner[c], lastOuter, firstOuter[next], inner[c], firstOuter[next], inner[next]});
    }
    return mesh;
}

} // namespace engine::MeshPrimitives
