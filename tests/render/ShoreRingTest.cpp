#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/MeshPrimitives.h"

namespace {

using engine::Vec3;

// How far a point in the x-z plane lies outside a rectangle centred on the origin.
float OutsideRectangle(Vec3 p, float halfWidth, float halfDepth) {
    const float dx = std::max(std::abs(p.x) - halfWidth, 0.0f);
    const float dz = std::max(std::abs(p.z) - halfDepth, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

TEST(ShoreRing, RunsFromTheFloorsEdgeOutToTheBandAllAroundFacingUp) {
    const float width = 12.0f, depth = 14.0f, band = 1.1f;
    const engine::Mesh ring = engine::MeshPrimitives::ShoreRing(width, depth, band, 6);
    ASSERT_TRUE(ring.IsValid());
    ASSERT_FALSE(ring.indices.empty());
    for (std::size_t i = 0; i < ring.vertices.size(); ++i) {
        const bool outer = ring.uv[i].x > 0.5f;
        EXPECT_NEAR(OutsideRectangle(ring.vertices[i], width / 2, depth / 2), outer ? band : 0.0f, 1e-4f)
            << i;
        EXPECT_FLOAT_EQ(ring.colors[i].a, outer ? 0.0f : 1.0f) << i;
        EXPECT_FLOAT_EQ(ring.vertices[i].y, 0.0f);
    }
    // No triangle folds over: seen from above every one turns the same way and has an area.
    float total = 0.0f;
    for (std::size_t t = 0; t + 2 < ring.indices.size(); t += 3) {
        const Vec3 a = ring.vertices[ring.indices[t]], b = ring.vertices[ring.indices[t + 1]],
                   c = ring.vertices[ring.indices[t + 2]];
        const float turn = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
        EXPECT_GT(turn, 0.0f) << t / 3;
        total += turn * 0.5f;
    }
    // The band's area: its straight sides and a circle's worth of rounded corners.
    const float expected = 2.0f * band * (width + depth) + 3.14159265f * band * band;
    EXPECT_NEAR(total, expected, expected * 0.02f);
}

} // namespace
