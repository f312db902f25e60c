// How long the physics queries of one frame take on an island-sized world, and that they
// allocate nothing: every run counts the heap allocations made while it is measured.
#include <array>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::Vec3;

// A 24 × 24 island of unit floor tiles with a tree collider on every third tile.
struct Island {
    engine::World world;
    engine::CharacterBody* body = nullptr;

    Island() {
        for (int x = -12; x < 12; ++x) {
            for (int z = -12; z < 12; ++z) {
                engine::GameObject& tile = world.CreateObject("tile");
                tile.GetTransform().SetPosition(
                    {static_cast<float>(x) + 0.5f, -0.5f, static_cast<float>(z) + 0.5f});
                tile.AddComponent<BoxCollider>();
                if ((x + z) % 3 == 0) {
                    engine::GameObject& tree = world.CreateObject("tree");
                    tree.GetTransform().SetPosition(
                        {static_cast<float>(x) + 0.5f, 1.0f, static_cast<float>(z) + 0.5f});
                    tree.AddComponent<BoxCollider>(Vec3::Zero(), Vec3{0.4f, 2, 0.4f});
                }
            }
        }
        engine::GameObject& avatar = world.CreateObject("avatar");
        avatar.GetTransform().SetPosition({0.2f, 0, 0.7f});
        body = &avatar.AddComponent<engine::CharacterBody>();
        world.Step(1.0f / 30.0f);
        // The first query files the island's colliders in the world's index, once; the runs measure
        // the queries of the frames after it.
        engine::RaycastHit hit;
        Physics::Raycast(world, {0, 10, 0}, {0, -1, 0}, hit);
    }
};

void BM_FloorTests(benchmark::State& state) {
    Island island;
    std::array<BoxCollider*, 10> cache{};
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        int found = Physics::OverlapBoxNonAlloc(island.world, {1.5f, -0.5f, 0.5f}, {0.4f, 0.4f, 0.4f}, cache);
        found += Physics::OverlapBoxNonAlloc(island.world, {0.5f, -0.5f, 1.5f}, {0.4f, 0.4f, 0.4f}, cache);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FloorTests);

void BM_RaycastDown(benchmark::State& state) {
    Island island;
    engine::RaycastHit hit;
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(island.world, {3.5f, 100, -2.5f}, {0, -1, 0}, hit));
    }
}
BENCHMARK(BM_RaycastDown);

// What one frame of the game asks: the avatar's two floor tests, its move, and a few rays.
void BM_FrameOfQueries(benchmark::State& state) {
    Island island;
    std::array<BoxCollider*, 10> cache{};
    engine::RaycastHit hit;
    allocation_counter::Scope allocations(state);
    float direction = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Physics::OverlapBoxNonAlloc(island.world, {1.5f, -0.5f, 0.5f}, {0.4f, 0.4f, 0.4f}, cache));
        benchmark::DoNotOptimize(
            Physics::OverlapBoxNonAlloc(island.world, {0.5f, -0.5f, 1.5f}, {0.4f, 0.4f, 0.4f}, cache));
        island.body->Move({0.1f * direction, -0.01f, 0.0f});
        direction = -direction;
        for (int i = 0; i < 4; ++i) {
            benchmark::DoNotOptimize(
                Physics::Raycast(island.world, {static_cast<float>(i) - 2.0f, 100, 1.5f}, {0, -1, 0}, hit));
        }
    }
}
BENCHMARK(BM_FrameOfQueries);

} // namespace
