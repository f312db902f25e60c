/*
 * Checks the data that rendering starts from, with no window or graphics device: voxel blocks and
 * primitive shapes, meshes built on demand, camera projection and screen capture. The mesh tests
 * compare counts, bounds and winding against values worked out by hand. The camera tests send
 * screen points into the world and back, and the capture test plugs in small providers of its own.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/VoxelMeshBuilder.h"
#include "engine/scene/World.h"

namespace {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

constexpr float Tolerance = 1e-4f;

// The corner, texture and triangle tables of the game's voxel blocks.
engine::VoxelCube GameCube() {
    return {{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}}},
            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}},
            {{0, 2, 1, 0, 3, 2, 2, 3, 4, 2, 4, 5, 1, 2, 5, 1, 5, 6,
              0, 7, 4, 0, 4, 3, 5, 4, 7, 5, 7, 6, 0, 6, 7, 0, 1, 6}}};
}

TEST(VoxelBlock, OneCubeHasItsEightCornersWithAtlasCoordinates) {
    const float scale = 9.0f / 256.0f;
    Mesh mesh = engine::BuildVoxelBlock({1, 1, 1}, GameCube(), {3, 2}, scale);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.indices.size(), 36u);
    EXPECT_TRUE(mesh.normals.empty());
    EXPECT_TRUE(mesh.IsValid());
    const engine::VoxelCube cube = GameCube();
    for (std::size_t j = 0; j < 8; ++j) {
        EXPECT_EQ(mesh.vertices[j], cube.corners[j]);
        // The atlas cell is added before scaling: corner 2 has texture corner (1, 1), so in cell
        // (3, 2) it lands on 36/256 and 27/256.
        EXPECT_NEAR(mesh.uv[j].x, scale * (3 + cube.uvs[j].x), Tolerance);
        EXPECT_NEAR(mesh.uv[j].y, scale * (2 + cube.uvs[j].y), Tolerance);
    }
    // Both sides are copied into vectors of one type so that they can be compared whole.
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin(), mesh.indices.end()),
              std::vector<std::uint32_t>(cube.triangles.begin(), cube.triangles.end()));
}

// Cubes share no vertices, so the second cube's indices are the first's plus 8. Its corners are
// the first's moved one unit along x: corner 1 goes from x 1 to x 2.
TEST(VoxelBlock, EachFurtherCubeHasItsOwnCornersOffsetByItsCell) {
    Mesh mesh = engine::BuildVoxelBlock({2, 1, 1}, GameCube(), {0, 0}, 1.0f);
    ASSERT_EQ(mesh.vertices.size(), 16u);
    ASSERT_EQ(mesh.indices.size(), 72u);
    for (std::size_t i = 0; i < 36; ++i) {
        EXPECT_EQ(mesh.indices[36 + i], mesh.indices[i] + 8);
    }
    EXPECT_EQ(mesh.vertices[8], (Vec3{1, 0, 0}));
    EXPECT_EQ(mesh.vertices[9], (Vec3{2, 0, 0}));
}

TEST(VoxelBlock, CubeCountsFollowTheSizeComparedInFloatingPoint) {
    struct Case {
        Vec3 size;
        std::size_t cubes;
    };
    // A size of 2.5 gives 3 cubes, since 0, 1 and 2 are all below it; rounding down would give 2.
    // A zero or negative side leaves no cubes at all, and 2 by 3 by 4 gives 24.
    for (Case c : {Case{{2.5f, 1, 1}, 3}, Case{{0, 4, 4}, 0}, Case{{-1, 1, 1}, 0}, Case{{2, 3, 4}, 24}}) {
        Mesh mesh = engine::BuildVoxelBlock(c.size, GameCube(), {0, 0}, 1.0f);
        EXPECT_EQ(mesh.vertices.size(), 8 * c.cubes) << c.size.x << " " << c.size.y << " " << c.size.z;
        EXPECT_EQ(mesh.indices.size(), 36 * c.cubes);
    }
}

TEST(MeshPrimitives, ShapesAreWellFormedAndFillTheirSize) {
    struct Case {
        const char* name;
        Mesh mesh;
        Vec3 min;
        Vec3 max;
    };
    // The box is centred on the origin, while the cylinder and the cone stand on y 0. Their side
    // counts, 16 and 4, are multiples of four, so a ring that starts on an axis reaches the full
    // radius along both x and z.
    const Case cases[] = {
        {"box", engine::MeshPrimitives::Box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
        {"plane", engine::MeshPrimitives::Plane(2, 4), {-1, 0, -2}, {1, 0, 2}},
        {"cylinder", engine::MeshPrimitives::Cylinder(0.5f, 3, 16), {-0.5f, 0, -0.5f}, {0.5f, 3, 0.5f}},
        {"cone", engine::MeshPrimitives::Cone(1, 2, 4), {-1, 0, -1}, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.mesh.IsValid()) << c.name;
        EXPECT_GT(c.mesh.TriangleCount(), 0u) << c.name;
        // Fatal, so that the loop below does not pass merely because there are no normals.
        ASSERT_EQ(c.mesh.normals.size(), c.mesh.vertices.size()) << c.name;
        for (const Vec3& n : c.mesh.normals) {
            EXPECT_NEAR(n.Magnitude(), 1.0f, Tolerance) << c.name;
        }
        Vec3 min, max;
        c.mesh.Bounds(min, max);
        for (auto [got, want] : {std::pair{min, c.min}, std::pair{max, c.max}}) {
            EXPECT_NEAR(got.x, want.x, Tolerance) << c.name;
            EXPECT_NEAR(got.y, want.y, Tolerance) << c.name;
            EXPECT_NEAR(got.z, want.z, Tolerance) << c.name;
        }
    }
}

TEST(MeshPrimitives, BoxFacesPointOutwards) {
    Mesh box = engine::MeshPrimitives::Box();
    for (std::size_t i = 0; i < box.indices.size(); i += 3) {
        Vec3 a = box.vertices[box.indices[i]], b = box.vertices[box.indices[i + 1]],
             c = box.vertices[box.indices[i + 2]];
        // The box surrounds the origin, so the centre of a triangle also serves as its outward
        // direction. A positive dot product means the corners are wound to face that way; swapping
        // two of them would flip the sign.
        Vec3 winding = Vec3::Cross(b - a, c - a);
        EXPECT_GT(Vec3::Dot(winding, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3;
    }
}

TEST(DeferredMesh, IsBuiltOnceWhenFirstAskedForByAnyFilterOrCloneThatSharesIt) {
    engine::World world;
    int builds = 0;
    // The builder counts its own runs, which is how the test tells sharing from building again.
    auto deferred = std::make_shared<engine::DeferredMesh>([&builds] {
        ++builds;
        return engine::MeshPrimitives::Box({1, 2, 3});
    });
    engine::GameObject& shown = world.CreateObject("Shown");
    auto& filter = shown.AddComponent<engine::MeshFilter>(deferred);
    engine::GameObject& asset = world.CreateAsset("Template");
    asset.AddComponent<engine::MeshFilter>(deferred);
    engine::GameObject& clone = world.Instantiate(asset);
    // Neither adding the filters, nor cloning the asset, nor running a frame may trigger the
    // build.
    world.Step(0.1f);
    EXPECT_EQ(builds, 0);
    EXPECT_FALSE(deferred->IsBuilt());

    // The clone asks first, and the filter and the asset it was cloned from must then get the very
    // same mesh.
    const std::shared_ptr<Mesh> mesh = clone.GetComponent<engine::MeshFilter>()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices, engine::MeshPrimitives::Box({1, 2, 3}).vertices);
    EXPECT_EQ(filter.SharedMesh(), mesh);
    EXPECT_EQ(asset.GetComponent<engine::MeshFilter>()->SharedMesh(), mesh);
    EXPECT_EQ(builds, 1);

    // A mesh set later replaces the deferred one.
    engine::GameObject& other = world.CreateObject("Other");
    // This builder would raise the count to 2, so a count still at 1 shows that it never ran.
    auto& replaced = other.AddComponent<engine::MeshFilter>(
        std::make_shared<engine::DeferredMesh>([&builds] { return ++builds, Mesh{}; }));
    replaced.SetMesh(engine::MeshPrimitives::Box({1, 1, 1}));
    EXPECT_EQ(replaced.SharedMesh()->vertices, engine::MeshPrimitives::Box({1, 1, 1}).vertices);
    EXPECT_EQ(builds, 1);
}

TEST(Mesh, ValidityCatchesBadIndicesAndChannels) {
    Mesh mesh = engine::MeshPrimitives::Plane();
    ASSERT_TRUE(mesh.IsValid());
    // Three indices are added to keep the list in whole triangles, so 99, beyond the plane's
    // vertices, is what makes the mesh invalid.
    mesh.indices.push_back(99);
    mesh.indices.push_back(0);
    mesh.indices.push_back(1);
    EXPECT_FALSE(mesh.IsValid());
    mesh = engine::MeshPrimitives::Plane();
    // One texture coordinate fewer than there are vertices.
    mesh.uv.pop_back();
    EXPECT_FALSE(mesh.IsValid());
}

class CameraTest : public ::testing::Test {
protected:
    engine::Camera& MakeCamera(const char* tag = "Untagged") {
        engine::GameObject& object = world.CreateObject("camera");
        object.SetTag(tag);
        return object.AddComponent<engine::Camera>();
    }
    engine::World world;
};

TEST_F(CameraTest, TheScreenCentreLooksForwardAndScreenPointsRoundTrip) {
    engine::Camera& camera = MakeCamera();
    camera.GetTransform().SetPosition({0, 10, -10});
    camera.GetTransform().SetRotation(engine::Quat::Euler({45, 0, 0}));
    // The middle of a 1280 by 720 view, the size that this test's screen points assume for a new
    // camera.
    engine::Ray centre = camera.ScreenPointToRay({640, 360, 0});
    Vec3 forward = camera.GetTransform().Forward();
    EXPECT_NEAR(Vec3::Dot(centre.direction, forward), 1.0f, Tolerance);

    for (Vec3 screen : {Vec3{0, 0, 0}, Vec3{1280, 720, 0}, Vec3{100, 600, 0}}) {
        engine::Ray ray = camera.ScreenPointToRay(screen);
        // The distance of 7 is arbitrary: a point anywhere along the ray in front of the camera
        // projects back to the same pixel.
        Vec3 back = camera.WorldToScreenPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
    }
    // The top edge of the view is half the field of view above the forward direction.
    engine::Ray top = camera.ScreenPointToRay({640, 720, 0});
    EXPECT_NEAR(std::acos(Vec3::Dot(top.direction, forward)) * engine::RadToDeg, camera.FieldOfView * 0.5f,
                1e-2f);
}

TEST_F(CameraTest, APortraitViewIsWidenedUntilItIsTheFieldOfViewAcross) {
    engine::Camera& camera = MakeCamera();
    camera.FieldOfView = 50.0f;
    // Gives the angle between a screen point's ray and the forward direction. For the middle of an
    // edge that is half the view angle, which is why the callers double it.
    const auto angleOffForward = [&](Vec3 screen) {
        const Vec3 forward = camera.GetTransform().Forward();
        return std::acos(Vec3::Dot(camera.ScreenPointToRay(screen).direction, forward)) * engine::RadToDeg;
    };
    struct Case {
        int width, height;
        float across, upDown;
    };
    // Landscape keeps the authored view; an upright window or phone sees as far to the sides as
    // landscape sees up and down, up to 80 degrees from top to bottom.
    for (const Case c :
         {Case{1280, 720, 0.0f, 50.0f}, Case{720, 1280, 50.0f, 79.31f}, Case{390, 844, 0.0f, 80.0f}}) {
        camera.PixelWidth = c.width;
        camera.PixelHeight = c.height;
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_NEAR(camera.EffectiveFieldOfView(), c.upDown, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(angleOffForward({w * 0.5f, h, 0}) * 2.0f, c.upDown, 0.01f) << c.width << "x" << c.height;
        if (c.across > 0.0f) {
            EXPECT_NEAR(angleOffForward({w, h * 0.5f, 0}) * 2.0f, c.across, 0.01f)
                << c.width << "x" << c.height;
        }
    }
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirst) {
    EXPECT_EQ(engine::Camera::Main(world), nullptr);
    engine::Camera& first = MakeCamera();
    EXPECT_EQ(engine::Camera::Main(world), &first);
    // Created second, so it can win by its tag but not by its order.
    engine::Camera& tagged = MakeCamera("MainCamera");
    EXPECT_EQ(engine::Camera::Main(world), &tagged);
}

TEST(ScreenCapture, GivesPixelsOnlyFromABackendThatCanCapture) {
    engine::World world;
    engine::ScreenCapture& capture = world.Get<engine::ScreenCapture>();
    engine::CapturedImage image;
    EXPECT_FALSE(capture.IsAvailable());
    EXPECT_FALSE(capture.Capture(image));

    capture.SetProvider([](engine::CapturedImage& out) {
        out.width = 2;
        out.height = 1;
        out.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
        return true;
    });
    ASSERT_TRUE(capture.Capture(image));
    EXPECT_EQ(image.width, 2);
    // A pixel takes four bytes, so byte 5 is the green of the second pixel.
    EXPECT_EQ(image.rgba[5], 255);
    EXPECT_FALSE(engine::World().Get<engine::ScreenCapture>().IsAvailable()) << "another world draws nothing";

    capture.SetProvider([](engine::CapturedImage& out) {
        out.width = 4;
        out.height = 4;
        // A 4 by 4 image needs 64 bytes and gets 3. The provider still reports success, so the
        // refusal must come from the size check, and the caller's image must keep its width of 0.
        out.rgba.assign(3, 0);
        return true;
    });
    engine::CapturedImage untouched;
    EXPECT_FALSE(capture.Capture(untouched)) << "a short buffer is no image";
    EXPECT_EQ(untouched.width, 0);
}

} // namespace
