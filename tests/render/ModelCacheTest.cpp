/*
 * Checks how the model cache turns voxel files on disk into shared meshes, and what it logs when a
 * file cannot be shown in full. The tests write their files into a temporary folder, ask the cache
 * for each one twice, and then look at the returned pointer and the captured log lines. The second
 * request matters: it must give the same answer without reporting again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/render/ModelCache.h"
#include "engine/render/VoxFile.h"

namespace {

namespace fs = std::filesystem;

class ModelCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder, which TearDown deletes whole.
        folder = fs::temp_directory_path() / ("ti-models-" + std::to_string(::getpid()));
        fs::create_directories(folder / "models");
    }
    void TearDown() override { fs::remove_all(folder); }

    // Takes a name relative to the folder, whose subfolder must exist. The stream is a temporary,
    // so the file is closed before the cache opens it.
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder;
    // Declared before the capture that is bound to it, so the log outlives the capture.
    engine::Log modelLog;
    engine::LogCapture log{modelLog};
};

TEST_F(ModelCacheTest, MeshesAFileOnceAndSharesItStandingOnItsFootprintsCentre) {
    engine::VoxFile file;
    // Four voxels wide along x, two deep along the file's y, one high.
    file.models.push_back({4, 2, 1, {{0, 0, 0, 1}, {3, 1, 0, 1}}});
    Write("models/two.vox", engine::WriteVoxFile(file));
    engine::ModelCache cache(folder, modelLog);
    std::shared_ptr<const engine::Mesh> first = cache.Get("models/two.vox");
    ASSERT_NE(first, nullptr);
    // Compares pointers: an equal mesh built a second time would fail.
    EXPECT_EQ(cache.Get("models/two.vox"), first);
    EXPECT_EQ(cache.LoadedCount(), 1u);
    engine::Vec3 min, max;
    first->Bounds(min, max);
    EXPECT_EQ(min, (engine::Vec3{-2, 0, -1}));
    EXPECT_EQ(max, (engine::Vec3{2, 1, 1}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ModelCacheTest, AMissingOrMalformedFileShowsNothingAndIsReportedOnce) {
    Write("models/broken.vox", {'V', 'O', 'X', ' ', 150, 0, 0, 0, 'M', 'A', 'I', 'N'});
    // A 64-cube checkerboard meshes to 1.5 million triangles (a 256-cube one to a hundred million).
    engine::VoxFile checker;
    checker.models.push_back({64, 64, 64, {}});
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            // Starts z at 0 when x and y are both even or both odd, else at 1, so no two voxels
            // share a face and no face can be dropped. That is 131072 voxels with 6 faces of 2
            // triangles, or 1572864, well over the limit of 500000.
            for (int z = x % 2 ^ y % 2; z < 64; z += 2) {
                checker.models[0].voxels.push_back({static_cast<std::uint8_t>(x),
                                                    static_cast<std::uint8_t>(y),
                                                    static_cast<std::uint8_t>(z), 1});
            }
        }
    }
    Write("models/checker.vox", engine::WriteVoxFile(checker));
    // A directory with a model's name exists on disk but must count as not found.
    fs::create_directories(folder / "models" / "folder.vox");
    engine::ModelCache cache(folder, modelLog);
    const std::pair<const char*, const char*> cases[] = {
        {"models/none.vox", "Model not found"},
        {"models/folder.vox", "Model not found"},
        {"models/broken.vox", "is malformed"},
        {"models/checker.vox", "is too detailed to draw: it meshes to more than 500000 triangles"},
    };
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(cache.Get(name), nullptr) << name;
        EXPECT_EQ(cache.Get(name), nullptr) << name;
        const std::string path = (folder / name).string();
        const char* wanted = message; // clang before 16 lets no lambda capture a structured binding
        // Needs path and message in the same line, so the other cases' reports do not count here.
        const auto mentions = std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& line) {
            return line.text.find(path) != std::string::npos && line.text.find(wanted) != std::string::npos;
        });
        EXPECT_EQ(mentions, 1) << name;
    }
    EXPECT_EQ(log.ErrorCount(), 4);
}

// Files from the editors often hold several models; the ones nothing shows are named, once.
TEST_F(ModelCacheTest, ModelsLeftOutOfAFileAreNamedOnce) {
    engine::VoxFile file;
    file.models.push_back({1, 1, 1, {}}); // an empty first model, as one real file has
    file.models.push_back({1, 1, 1, {{0, 0, 0, 1}}});
    file.models.push_back({1, 1, 1, {{0, 0, 0, 1}}});
    Write("models/three.vox", engine::WriteVoxFile(file));
    engine::ModelCache cache(folder, modelLog);
    // The empty first model is still the one shown, so the result is a mesh and not null.
    ASSERT_NE(cache.Get("models/three.vox"), nullptr);
    cache.Get("models/three.vox");
    const std::string path = (folder / "models/three.vox").string();
    const auto mentions = std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& line) {
        return line.text == "Model " + path +
                                " holds 3 models and no scene that places them: the first is shown, "
                                "left out: 1, 2";
    });
    EXPECT_EQ(mentions, 1);
    // Leaving models out is logged, but not as an error.
    EXPECT_EQ(log.ErrorCount(), 0);
}

} // namespace
