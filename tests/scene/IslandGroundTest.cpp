/*
 * Checks the voxel ground built under an island, and the props and colliders of the shipped
 * islands. The first tests build grounds from a size and a style and reduce the voxels to columns
 * with a height and a top colour, so that floor, beach and cliff can be probed at points in
 * metres. The last test walks the scene entries of the running game instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/VoxelModel.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/BuildingSceneEntry.h"
#include "scene/IslandGround.h"
#include "scene/ShippedGame.h"
#include "world/BuildingKind.h"

namespace {

// The top of each column of the ground, with the colour it shows there.
struct Column {
    int top = 0; // filled layers; 0 for open sea
    engine::VoxRgba colour;
};

// Builds a ground and indexes it by column. In the model x and y run across the ground and z runs
// up, so the model's y is the floor's z.
struct Ground {
    IslandGround::Voxels voxels;
    std::map<std::pair<int, int>, Column> columns;

    Ground(Vec2 size, const IslandGround::Style& style) : voxels(IslandGround::Build(size, style)) {
        for (const engine::Voxel& v : voxels.model.voxels) {
            Column& c = columns[{v.x, v.y}];
            // Voxels may come in any order: the highest one seen so far sets both height and
            // colour. A voxel at z 4 makes the column 5 layers high.
            if (v.z + 1 > c.top) {
                c.top = v.z + 1;
                c.colour = voxels.palette.ColorOf(v.colorIndex);
            }
        }
    }
    // The column whose cell holds the point (x, z) in the floor's metres.
    Column At(float x, float z) const {
        const auto cell = [&](float metres) {
            // The model starts Margin metres before the floor's corner on both axes, so floor
            // point 0 lies Margin / cell cells in. Points beyond the floor's edge therefore have
            // negative metres but still a valid cell, as long as they stay within the margin.
            return static_cast<int>((metres + IslandGround::Margin) / voxels.cell);
        };
        const auto it = columns.find({cell(x), cell(z)});
        // A cell without voxels is open sea and comes back with top 0 rather than as an error.
        return it == columns.end() ? Column{} : it->second;
    }
    int FloorTop() const { return voxels.layersBelowTop; }
};

// Red over green over blue is a warm tone; the floor of 150 for red keeps darker browns from
// passing. A colour of 220, 190, 130 is sand, one of 120, 90, 60 is not.
bool Sandy(engine::VoxRgba c) {
    return c.r > c.g && c.g > c.b && c.r > 150;
}
bool Grassy(engine::VoxRgba c) {
    return c.g > c.r && c.g > c.b;
}

TEST(IslandGroundTest, TheGroundShowsTheFloorAndOnlyItLevelWithTheFloorsTop) {
    IslandGround::Style style;
    style.cliff[IslandGround::North] = true;
    for (Vec2 size : {Vec2{12, 12}, Vec2{16, 14}, Vec2{3, 2}, Vec2{120, 90}}) {
        const Ground ground(size, style);
        const auto& model = ground.voxels.model;
        // The 120 by 90 floor is the hard case here: its longest side, margin included, must still
        // fit the format's limit. The checks below read the cell size from the result for that
        // reason.
        ASSERT_LE(std::max({model.sizeX, model.sizeY, model.sizeZ}), engine::VoxFile::MaxSize) << size.x;
        for (const auto& [cell, column] : ground.columns) {
            // The reverse of Ground::At, taken at the cell's middle so that rounding at its
            // borders cannot move it to the other side of the floor's edge.
            const float x =
                (static_cast<float>(cell.first) + 0.5f) * ground.voxels.cell - IslandGround::Margin;
            const float z =
                (static_cast<float>(cell.second) + 0.5f) * ground.voxels.cell - IslandGround::Margin;
            const bool onFloor = x > 0 && x < size.x && z > 0 && z < size.y;
            if (onFloor) {
                EXPECT_EQ(column.top, ground.FloorTop()) << size.x << ": " << x << " " << z;
            } else {
                // Nothing beside the floor looks as if the avatar could walk on it.
                EXPECT_LT(column.top, ground.FloorTop()) << size.x << ": " << x << " " << z;
            }
        }
        // The loop above visits only columns that hold voxels, so a hole would go unnoticed there.
        // Here the area at floor height is compared with the floor's own.
        int onFloor = 0;
        for (const auto& entry : ground.columns) {
            onFloor += entry.second.top == ground.FloorTop();
        }
        const float cellArea = ground.voxels.cell * ground.voxels.cell;
        // The slack grows with the edge, where cells may straddle the border: about 0.3 square
        // metres for each metre of outline. A 12 by 12 floor may differ by 14.4 from its 144.
        EXPECT_NEAR(static_cast<float>(onFloor) * cellArea, size.x * size.y, (size.x + size.y) * 0.6f)
            << "no hole in the floor's ground";
    }
}

TEST(IslandGroundTest, ABeachSideEndsInSandThatStepsIntoTheSeaAndACliffSideInTurfOverRock) {
    IslandGround::Style style;
    style.cliff[IslandGround::North] = true;
    const Vec2 size{12, 10};
    for (std::uint32_t seed : {1u, 2u, 6u}) {
        style.seed = seed;
        const Ground ground(size, style);
        // Samples keep a metre or more away from the corners, where the shore of the next side
        // begins.
        for (float along = 1.0f; along < 11.0f; along += 0.5f) {
            // South, a beach: sand at the floor's edge, a dry step and then a lower, wet one.
            EXPECT_TRUE(Sandy(ground.At(along, 0.1f).colour)) << seed << " " << along;
            const Column dry = ground.At(along, -0.2f);
            EXPECT_EQ(dry.top, ground.FloorTop() - 1) << seed << " " << along;
            EXPECT_TRUE(Sandy(dry.colour));
            EXPECT_LT(ground.At(along, -2.0f).top, ground.FloorTop() - 1) << "under the sea";
            // North, a cliff: turf to the edge, no sand beyond it.
            EXPECT_TRUE(Grassy(ground.At(along, size.y - 0.1f).colour)) << seed << " " << along;
            const Column foot = ground.At(along, size.y + 0.2f);
            // Open sea at the cliff's foot is fine too, so the colour counts only where the column
            // has a layer.
            EXPECT_FALSE(foot.top > 0 && Sandy(foot.colour)) << seed << " " << along;
        }
        // Further in, grass; the sand line wobbles but never eats the island.
        EXPECT_TRUE(Grassy(ground.At(6.0f, 5.0f).colour));
        EXPECT_TRUE(Grassy(ground.At(6.0f, 1.5f).colour));
    }
}

TEST(IslandGroundTest, EachSeedGivesItsOwnShoreAndTheSameSeedTheSameOne) {
    const Vec2 size{12, 12};
    IslandGround::Style a, b;
    a.seed = 1;
    b.seed = 2;
    const auto voxels = [&](const IslandGround::Style& style) {
        return IslandGround::Build(size, style).model.voxels;
    };
    // Build must depend on nothing but its arguments; the voxels are compared in order, so a
    // change in their order fails as well.
    EXPECT_EQ(voxels(a), voxels(a));
    EXPECT_NE(voxels(a), voxels(b));
    EXPECT_FALSE(IslandGround::BuildMesh(size, a).indices.empty());
}

TEST(IslandGroundTest, CliffsAreNamedBySide) {
    std::array<bool, 4> cliffs{};
    EXPECT_TRUE(IslandGround::ParseCliffs("", cliffs));
    EXPECT_EQ(cliffs, (std::array<bool, 4>{}));
    EXPECT_TRUE(IslandGround::ParseCliffs(" north  east", cliffs));
    EXPECT_EQ(cliffs, (std::array<bool, 4>{true, true, false, false}));
    // The same array is passed again, so this also shows that a parse clears the sides named
    // before. The order of the words does not matter, and extra spaces were skipped above.
    EXPECT_TRUE(IslandGround::ParseCliffs("west south", cliffs));
    EXPECT_EQ(cliffs, (std::array<bool, 4>{false, false, true, true}));
    // One unknown word makes the whole text invalid, and names are case-sensitive.
    EXPECT_FALSE(IslandGround::ParseCliffs("north up", cliffs));
    EXPECT_FALSE(IslandGround::ParseCliffs("North", cliffs));
}

// The shipped islands' props are looks: under an island only its floor collides.
class ShippedIslandsTest : public ShippedGame {};

TEST_F(ShippedIslandsTest, EveryIslandHasPropsOfItsOwnAndOnlyItsFloorCollides) {
    Step();
    int islands = 0;
    std::vector<std::vector<std::string>> propsByIsland;
    for (const SceneEntry* entry : context->BuildingSceneEntriesGroup->Entries()) {
        const auto* island = dynamic_cast<const BuildingSceneEntry*>(entry);
        if (!island || island->Kind() != static_cast<int>(BuildingKind::Island)) {
            continue;
        }
        ++islands;
        std::vector<const engine::BoxCollider*> colliders;
        // Inactive objects are included, so islands still hidden at the start are held to the same
        // rule.
        island->Object().GetComponentsInChildren(colliders, true);
        ASSERT_EQ(colliders.size(), 1u) << island->Object().Name();
        EXPECT_EQ(colliders[0]->GetGameObject().Name(), "Base");
        std::vector<const engine::VoxelModel*> models;
        island->GetLooks().readyState->GetComponentsInChildren(models, true);
        std::vector<std::string> props;
        for (const engine::VoxelModel* model : models) {
            props.push_back(model->File());
        }
        EXPECT_GE(props.size(), 8u) << island->Object().Name();
        propsByIsland.push_back(std::move(props));
    }
    // Guards the loop above, whose checks would all pass if no entry matched.
    EXPECT_EQ(islands, 6);
    for (std::size_t i = 1; i < propsByIsland.size(); ++i) {
        EXPECT_NE(propsByIsland[i], propsByIsland[i - 1]) << "each island its own place";
    }
}

} // namespace
