// What the desktop renderer pays the first time it draws the world's models: every shipped
// .vox file read and meshed (greedy quads with corner shading), each file alone and all of them
// as the model cache loads them, with the triangles they make as counters.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/render/ModelCache.h"
#include "engine/render/VoxFile.h"
#include "engine/render/VoxelMesher.h"

namespace {

namespace fs = std::filesystem;

fs::path ContentDirectory() {
    return TIMBER_SOURCE_CONTENT_DIR;
}

// Returns paths relative to the content folder, such as "models/x.vox", the form that both the
// single-file read and the model cache are given here.
std::vector<std::string> ModelFiles() {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(ContentDirectory() / "models")) {
        files.push_back("models/" + entry.path().filename().string());
    }
    // Directory iteration order is unspecified; sorting keeps the load order and the benchmark
    // list the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

void MeshOneModel(benchmark::State& state, const std::string& file) {
    std::vector<unsigned char> bytes;
    // Read once before the timed loop, so the timing covers parsing and meshing but not the disk.
    if (!engine::ReadWholeFile(ContentDirectory() / file, bytes)) {
        state.SkipWithError(("cannot read " + file).c_str());
        return;
    }
    std::size_t triangles = 0;
    for (auto _ : state) {
        const engine::VoxFile vox = engine::ReadVoxFile(bytes);
        const engine::Mesh mesh = engine::MeshVoxelModel(vox.models.front(), vox);
        triangles = mesh.TriangleCount();
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    // The rate multiplies one pass's voxels by the iterations and divides by the time: 1000 voxels
    // over 200 iterations in 0.1 s give 2,000,000 per second.
    state.counters["voxels/s"] =
        benchmark::Counter(static_cast<double>(engine::ReadVoxFile(bytes).models.front().voxels.size()),
                           benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadEveryShippedModel(benchmark::State& state) {
    const std::vector<std::string> files = ModelFiles();
    std::size_t triangles = 0;
    engine::Log log;
    for (auto _ : state) {
        // Built anew in each iteration, so no pass can reuse meshes held by the cache of the pass
        // before.
        engine::ModelCache cache(ContentDirectory(), log);
        // Reset per pass, so the counter reports one load of the files rather than a sum over
        // iterations.
        triangles = 0;
        for (const std::string& file : files) {
            if (auto mesh = cache.Get(file)) {
                triangles += mesh->TriangleCount();
            }
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_LoadEveryShippedModel)->Unit(benchmark::kMillisecond);

// The initialiser runs before main, since the file names are known only at run time and benchmarks
// must be registered before the library runs them.
const bool registered = [] {
    for (const std::string& file : ModelFiles()) {
        benchmark::RegisterBenchmark(("BM_MeshModel/" + file).c_str(), MeshOneModel, file)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
