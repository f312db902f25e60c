#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/VoxelMesher.h"

namespace {

using engine::Mesh;
using engine::Vec3;
using engine::VoxFile;
using engine::VoxModel;

// A model from cells in the engine's axes (y up): the file keeps z up, so (x, y, z) goes to the
// file's (x, z, y).
VoxModel Model(int sizeX, int sizeY, int sizeZ, const std::vector<std::array<int, 4>>& cells) {
    VoxModel model{sizeX, sizeZ, sizeY, {}};
    for (const auto& [x, y, z, colour] : cells) {
        model.voxels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(z),
                                static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(colour)});
    }
    return model;
}

VoxFile GreyPalette() {
    VoxFile file;
    for (std::size_t i = 0; i < file.palette.size(); ++i) {
        file.palette[i] = {static_cast<std::uint8_t>(i), 100, 200, 255};
    }
    return file;
}

std::size_t Quads(const Mesh& mesh) {
    return mesh.indices.size() / 6;
}

// The occlusion at the corner `at` of the face with `normal`; -1 when no such vertex exists.
float OcclusionAt(const Mesh& mesh, Vec3 at, Vec3 normal) {
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (mesh.vertices[i] == at && mesh.normals[i] == normal) {
            return mesh.occlusion[i];
        }
    }
    return -1.0f;
}

TEST(VoxelMesher, QuadCountsShowMergingAndHiddenFaces) {
    struct Case {
        const char* what;
        VoxModel model;
        std::size_t quads;
    };
    const Case cases[] = {
        {"a single voxel", Model(1, 1, 1, {{0, 0, 0, 1}}), 6},
        {"a bar of two, merged", Model(2, 1, 1, {{0, 0, 0, 1}, {1, 0, 0, 1}}), 6},
        {"a bar of two colours", Model(2, 1, 1, {{0, 0, 0, 1}, {1, 0, 0, 2}}), 10},
        {"a 3 x 3 slab",
         Model(3, 1, 3,
               {{0, 0, 0, 1},
                {1, 0, 0, 1},
                {2, 0, 0, 1},
                {0, 0, 1, 1},
                {1, 0, 1, 1},
                {2, 0, 1, 1},
                {0, 0, 2, 1},
                {1, 0, 2, 1},
                {2, 0, 2, 1}}),
         6},
        // Top and bottom split into four strips each; four outer sides; four walls of the hole.
        {"a ring around a hole",
         Model(3, 1, 3,
               {{0, 0, 0, 1},
                {1, 0, 0, 1},
                {2, 0, 0, 1},
                {0, 0, 1, 1},
                {2, 0, 1, 1},
                {0, 0, 2, 1},
                {1, 0, 2, 1},
                {2, 0, 2, 1}}),
         16},
        {"two voxels apart", Model(3, 1, 1, {{0, 0, 0, 1}, {2, 0, 0, 1}}), 12},
    };
    for (const Case& c : cases) {
        const Mesh mesh = engine::MeshVoxelModel(c.model, GreyPalette());
        EXPECT_EQ(Quads(mesh), c.quads) << c.what;
        EXPECT_EQ(mesh.vertices.size(), Quads(mesh) * 4) << c.what;
        EXPECT_TRUE(mesh.IsValid()) << c.what;
    }
}

TEST(VoxelMesher, AHollowCubeShowsItsOutsideAndTheWallsOfItsCavity) {
    std::vector<std::array<int, 4>> cells;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            for (int z = 0; z < 3; ++z) {
                if (x != 1 || y != 1 || z != 1) {
                    cells.push_back({x, y, z, 1});
                }
            }
        }
    }
    const Mesh mesh = engine::MeshVoxelModel(Model(3, 3, 3, cells), GreyPalette());
    EXPECT_EQ(Quads(mesh), 12u);
}

TEST(VoxelMesher, ABarSpansItsCellsWithOutwardNormalsAndWindingThatAgrees) {
    const Mesh mesh = engine::MeshVoxelModel(Model(2, 1, 1, {{0, 0, 0, 3}, {1, 0, 0, 3}}), GreyPalette());
    Vec3 min, max;
    mesh.Bounds(min, max);
    EXPECT_EQ(min, (Vec3{0, 0, 0}));
    EXPECT_EQ(max, (Vec3{2, 1, 1}));
    const Vec3 centre{1.0f, 0.5f, 0.5f};
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]],
                   c = mesh.vertices[mesh.indices[t + 2]];
        const Vec3 normal = mesh.normals[mesh.indices[t]];
        EXPECT_GT(Vec3::Dot(Vec3::Cross(b - a, c - a), normal), 0.0f) << "triangle " << t / 3;
        EXPECT_GT(Vec3::Dot(a - centre, normal), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
    // Index 3 is the palette chunk's fourth entry.
    for (const engine::Color& colour : mesh.colors) {
        EXPECT_EQ(colour, engine::Color::Rgba(2, 100, 200));
    }
}

TEST(VoxelMesher, TheFilesVerticalAxisBecomesUpAndTheOriginShiftsTheMesh) {
    // Three voxels stacked along the file's z.
    const VoxModel column{1, 1, 3, {{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 2, 1}}};
    const Mesh mesh = engine::MeshVoxelModel(column, GreyPalette(), engine::BottomCentre(column));
    Vec3 min, max;
    mesh.Bounds(min, max);
    EXPECT_EQ(min, (Vec3{-0.5f, 0.0f, -0.5f}));
    EXPECT_EQ(max, (Vec3{0.5f, 3.0f, 0.5f}));
    EXPECT_EQ(Quads(mesh), 6u);
}

TEST(VoxelMesher, CornersDarkenBesideAWallAndMostInAnInnerCorner) {
    // A 2 x 2 floor with walls standing along its back (z = 0) and left (x = 0) edges.
    const Mesh mesh = engine::MeshVoxelModel(Model(2, 2, 2,
                                                   {{0, 0, 0, 1},
                                                    {1, 0, 0, 1},
                                                    {0, 0, 1, 1},
                                                    {1, 0, 1, 1},
                                                    {0, 1, 0, 1},
                                                    {1, 1, 0, 1},
                                                    {0, 1, 1, 1}}),
                                             GreyPalette());
    const Vec3 up{0, 1, 0};
    // The open floor cell (1, 0, 1): its corner in the crease of both walls is shut, the corners
    // along one wall half open, the far corner open.
    EXPECT_FLOAT_EQ(OcclusionAt(mesh, {1, 1, 1}, up), 0.0f);
    EXPECT_FLOAT_EQ(OcclusionAt(mesh, {2, 1, 1}, up), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(OcclusionAt(mesh, {1, 1, 2}, up), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(OcclusionAt(mesh, {2, 1, 2}, up), 1.0f);
    // The tops of the walls see nothing above them.
    EXPECT_FLOAT_EQ(OcclusionAt(mesh, {0, 2, 0}, up), 1.0f);

    // That quad is split along its lighter diagonal: the shut corner lies in one triangle only.
    std::uint32_t shut = 0;
    for (std::uint32_t i = 0; i < mesh.vertices.size(); ++i) {
        if (mesh.vertices[i] == Vec3{1, 1, 1} && mesh.normals[i] == up) {
            shut = i;
        }
    }
    int trianglesWithShutCorner = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            trianglesWithShutCorner += mesh.indices[t + k] == shut ? 1 : 0;
        }
    }
    EXPECT_EQ(trianglesWithShutCorner, 1);
}

TEST(VoxelMesher, FacesOfOneColourButDifferentShadingStayApart) {
    // A 3 x 1 floor with one voxel standing on its first cell: the floor's top splits where the
    // standing voxel shades it.
    const Mesh mesh = engine::MeshVoxelModel(
        Model(3, 2, 1, {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {0, 1, 0, 1}}), GreyPalette());
    int floorTops = 0;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 4) {
        floorTops += mesh.normals[i] == Vec3{0, 1, 0} && mesh.vertices[i].y == 1.0f ? 1 : 0;
    }
    EXPECT_EQ(floorTops, 2);
}

// The file's scene decides what shows: each placed model where it stands (turned as it is turned),
// the whole on its footprint's centre, and the models placed nowhere named.
TEST(VoxelMesher, AFilesSceneShowsEachPlacedModelWhereItStands) {
    VoxFile file = GreyPalette();
    file.models.push_back({1, 1, 1, {{0, 0, 0, 1}}});
    file.models.push_back({1, 1, 1, {{0, 0, 0, 2}}});
    file.models.push_back({3, 1, 1, {{2, 0, 0, 3}}});
    file.hasScene = true;
    const std::array<std::array<int, 3>, 3> none{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // x goes to y and y to -x: the voxel one right of the model's centre ends one cell towards -y.
    const std::array<std::array<int, 3>, 3> turn{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
    file.instances = {{0, none, {5, 0, 0}}, {2, turn, {-5, 0, 0}}};
    std::vector<std::size_t> leftOut;
    const Mesh mesh = engine::MeshVoxFile(file, leftOut);
    EXPECT_EQ(leftOut, std::vector<std::size_t>{1});
    EXPECT_EQ(Quads(mesh), 12u) << "two cubes";
    ASSERT_TRUE(mesh.IsValid());
    // Cells at file (5, 0, 0) and (-5, -1, 0): x from -5 to 6, the file's y from -1 to 1.
    Vec3 min, max;
    mesh.Bounds(min, max);
    EXPECT_EQ(min, (Vec3{-5.5f, 0.0f, -1.0f}));
    EXPECT_EQ(max, (Vec3{5.5f, 1.0f, 1.0f}));
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const bool left = mesh.vertices[i].x < 0;
        EXPECT_EQ(mesh.colors[i], engine::Color::Rgba(left ? 2 : 0, 100, 200, 255)) << "vertex " << i;
        EXPECT_TRUE(left ? mesh.vertices[i].z <= 0.0f : mesh.vertices[i].z >= 0.0f) << "vertex " << i;
    }

    VoxFile unplaced = file;
    unplaced.hasScene = false;
    EXPECT_EQ(Quads(engine::MeshVoxFile(unplaced, leftOut)), 6u) << "without a scene, the first model";
    EXPECT_EQ(leftOut, (std::vector<std::size_t>{1, 2}));
}

// A checkerboard is the worst case: every voxel shows all six faces and no two merge.
TEST(VoxelMesher, AModelPastItsTriangleBudgetIsRefusedBeforeItFillsMemory) {
    VoxModel checker{16, 16, 16, {}};
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) {
            for (int z = 0; z < 16; ++z) {
                if ((x + y + z) % 2 == 0) {
                    checker.voxels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                              static_cast<std::uint8_t>(z), 1});
                }
            }
        }
    }
    const VoxFile palette = GreyPalette();
    EXPECT_EQ(engine::MeshVoxelModel(checker, palette).TriangleCount(), 2048u * 12u);
    EXPECT_EQ(engine::MeshVoxelModel(checker, palette, {}, 2048u * 12u).TriangleCount(), 2048u * 12u)
        << "the budget is a bound, reaching it is allowed";
    EXPECT_THROW(engine::MeshVoxelModel(checker, palette, {}, 2048u * 12u - 1u), engine::MeshTooLarge);
    VoxFile file = palette;
    file.models = {checker, checker};
    file.hasScene = true;
    file.instances = {{0, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}},
                      {1, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {100, 0, 0}}};
    std::vector<std::size_t> leftOut;
    EXPECT_THROW(engine::MeshVoxFile(file, leftOut, 3u * 2048u * 6u), engine::MeshTooLarge)
        << "the budget holds for the whole file";
}

} // namespace
