// What the renderer's gathering costs on the CPU, without a window, on the shipped world and on
// worlds of 10 and 100 chained copies of it: each frame the draw-item cache takes in what moved,
// hands out what lies near the camera, and that is tested against the camera's view. The avatar
// walks its loop on the first island, so the camera and the avatar's parts move every frame, or
// stands still with the camera at rest. Only the gathering is timed, not the game's step; it should
// cost the same on every size.
#include <filesystem>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "HeadlessGame.h"
#include "WalkingLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItemCache.h"
#include "engine/render/ViewFrustum.h"

namespace {

std::filesystem::path ContentDirectory(int copies) {
    if (copies == 1) {
        return TIMBER_SOURCE_CONTENT_DIR;
    }
    return std::filesystem::path(TIMBER_BENCH_WORLDS_DIR) / fmt::format("x{0}", copies);
}

glm::vec3 ToGlm(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

// As the desktop renderer gathers: the view from the main camera, the ground box it can show, the
// items filed there, and the sphere test of each.
std::size_t Gather(engine::DrawItemCache& cache, std::vector<int>& candidates) {
    engine::Camera* camera = cache.MainCamera();
    const engine::Transform& eye = camera->GetTransform();
    const glm::vec3 position = ToGlm(eye.Position());
    const glm::mat4 view = glm::lookAtLH(position, position + ToGlm(eye.Forward()), ToGlm(eye.Up()));
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera->EffectiveFieldOfView()), camera->Aspect(),
                              camera->NearClipPlane, camera->FarClipPlane);
    cache.Refresh();
    glm::vec2 min, max;
    engine::ViewFootprint(view, camera->EffectiveFieldOfView(), camera->Aspect(), 95.0f, -2.5f, min, max);
    candidates.clear();
    cache.Query(min, max, candidates);
    const engine::ViewFrustum frustum(projection * view);
    std::size_t shown = 0;
    for (int index : candidates) {
        engine::CachedDrawItem& item = cache.Item(index);
        if (!item.hasBounds) {
            // The renderer measures each mesh once; a unit sphere stands in for it here.
            cache.SetBounds(index, glm::vec3(0.0f), 1.0f);
        }
        shown += frustum.MayShow(item.centre, item.radius) ? 1 : 0;
    }
    return shown;
}

void GatherWhileWalking(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    HeadlessGame game(ContentDirectory(copies));
    game.World().KeepDrawItems(true);
    engine::DrawItemCache& cache = *game.World().DrawItems();
    WalkingLoop walk(game.Input(), game.Context());
    std::vector<int> candidates;
    std::size_t shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        walk.Advance();
        game.Frame();
        state.ResumeTiming();
        shown = Gather(cache, candidates);
        benchmark::DoNotOptimize(shown);
    }
    state.counters["items_held"] = static_cast<double>(cache.ItemCount());
    state.counters["candidates"] = static_cast<double>(candidates.size());
    state.counters["in_view"] = static_cast<double>(shown);
}

BENCHMARK(GatherWhileWalking)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The avatar stands idle and the camera has come to rest: only the avatar's idle pose moves, so
// what the gathering takes in should not grow with the world's signs and counters.
void GatherStandingStill(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    HeadlessGame game(ContentDirectory(copies));
    game.World().KeepDrawItems(true);
    engine::DrawItemCache& cache = *game.World().DrawItems();
    // Long enough for the camera to settle behind the avatar.
    game.RunFor(3.0f);
    std::vector<int> candidates;
    std::size_t shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Frame();
        state.ResumeTiming();
        shown = Gather(cache, candidates);
        benchmark::DoNotOptimize(shown);
    }
    state.counters["items_held"] = static_cast<double>(cache.ItemCount());
    state.counters["in_view"] = static_cast<double>(shown);
}

BENCHMARK(GatherStandingStill)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
