#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/ShadowFrustum.h"
#include "engine/render/ViewFrustum.h"

namespace {

// The game's camera rig: nine metres up, eight behind, looking down at 50 degrees.
engine::ShadowFit RigAt(glm::vec3 target) {
    const glm::vec3 eye = target + glm::vec3(0.0f, 9.0f, -8.0f);
    const float pitch = glm::radians(50.0f);
    const glm::vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
    engine::ShadowFit fit;
    fit.cameraView = glm::lookAtLH(eye, eye + forward, glm::vec3(0.0f, 1.0f, 0.0f));
    fit.verticalFieldOfViewDegrees = 50.0f;
    fit.aspect = 16.0f / 9.0f;
    fit.shadowDistance = 34.0f;
    fit.lightDirection = glm::normalize(glm::vec3(-0.38f, -0.77f, 0.51f));
    fit.mapSize = 1024;
    return fit;
}

// Where a world point falls on the shadow map, in texels.
glm::vec2 TexelOf(const engine::ShadowFrustum& shadow, glm::vec3 point, int mapSize) {
    const glm::vec4 clip = shadow.viewProjection * glm::vec4(point, 1.0f);
    return (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(mapSize);
}

TEST(ShadowFrustum, FollowingTheAvatarMovesTheMapInWholeTexels) {
    const engine::ShadowFit still = RigAt({0.0f, 0.0f, 0.0f});
    const engine::ShadowFrustum first = engine::FitShadowFrustum(still);
    const glm::vec3 ground{1.3f, 0.0f, 4.7f};
    for (glm::vec3 step : {glm::vec3(0.013f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 0.021f),
                           glm::vec3(3.37f, 0.0f, -1.91f), glm::vec3(-0.5f, 0.0f, 12.25f)}) {
        const engine::ShadowFrustum moved = engine::FitShadowFrustum(RigAt(step));
        EXPECT_FLOAT_EQ(moved.texelSize, first.texelSize);
        // The texel grid stays fixed on the ground: a point only ever shifts by whole texels.
        const glm::vec2 shift = TexelOf(moved, ground, 1024) - TexelOf(first, ground, 1024);
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << step.x << " " << step.z;
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << step.x << " " << step.z;
    }
}

TEST(ShadowFrustum, HoldsAllTheGroundTheCameraSees) {
    const engine::ShadowFit fit = RigAt({40.0f, 0.0f, -7.0f});
    const engine::ShadowFrustum shadow = engine::FitShadowFrustum(fit);
    const engine::ViewRayEnds rays = engine::EndsOfViewRays(fit.cameraView, fit.verticalFieldOfViewDegrees,
                                                            fit.aspect, fit.shadowDistance, fit.groundLevel);
    const engine::ViewFrustum box(shadow.viewProjection);
    for (const glm::vec3& end : rays.ends) {
        // On the ground, and a tree's height above it, where its crown would cast from.
        EXPECT_TRUE(box.MayShow(end, 0.0f));
        EXPECT_TRUE(box.MayShow(end - fit.lightDirection * 4.0f, 0.0f));
    }
    // Texels a few centimetres wide: a soft edge, not a blocky one.
    EXPECT_LT(shadow.texelSize, 0.05f);
}

TEST(ViewFootprint, CoversWhereTheViewMeetsTheGroundAndNotFarBeyond) {
    const engine::ShadowFit fit = RigAt({0.0f, 0.0f, 0.0f});
    glm::vec2 min, max;
    engine::ViewFootprint(fit.cameraView, fit.verticalFieldOfViewDegrees, fit.aspect, 95.0f, 0.0f, min, max);
    // The rig's view meets the ground up to some eleven metres ahead of the avatar, and is about
    // 32 metres wide at its far edge; the far haze at 95 metres plays no part.
    EXPECT_NEAR(min.y, -8.0f, 0.5f); // the eye itself
    EXPECT_NEAR(max.y, -8.0f + 9.0f / std::tan(glm::radians(25.0f)), 0.1f);
    const float t = std::tan(glm::radians(25.0f)), pitch = glm::radians(50.0f);
    const float farDepth = 9.0f / (std::sin(pitch) - t * std::cos(pitch));
    EXPECT_NEAR(max.x - min.x, 2.0f * (16.0f / 9.0f) * t * farDepth, 0.1f);
}

} // namespace
