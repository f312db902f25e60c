#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stb_image.h>
#include <string>
#include <vector>

#include "avatar/PlayerController.h"
#include "desktop/DesktopApp.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/VoxFile.h"
#include "engine/render/VoxelModel.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/GameSceneLoader.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    float r, g, b;
};

// Hue and saturation, but not brightness: light and shadow change how bright a voxel is drawn,
// not which colour it is.
struct Chroma {
    float r, g;
};
Chroma ChromaOf(Rgb c) {
    const float sum = std::max(c.r + c.g + c.b, 1.0f);
    return {c.r / sum, c.g / sum};
}

class Picture {
public:
    explicit Picture(const fs::path& path) {
        int channels = 0;
        // The texture loader reads pictures bottom row first; a screenshot is read top down.
        stbi_set_flip_vertically_on_load(0);
        unsigned char* pixels = stbi_load(path.c_str(), &_width, &_height, &channels, 3);
        if (pixels) {
            _pixels.assign(pixels, pixels + static_cast<std::size_t>(_width) * _height * 3);
            stbi_image_free(pixels);
        }
    }
    bool Loaded() const { return !_pixels.empty(); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 3;
        return {static_cast<float>(_pixels[i]), static_cast<float>(_pixels[i + 1]),
                static_cast<float>(_pixels[i + 2])};
    }

private:
    int _width = 0, _height = 0;
    std::vector<unsigned char> _pixels;
};

// The game drawn in a real window (under Xvfb in CI), read back from its last frame.
class RenderedFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        _data = fs::temp_directory_path() / ("ti-rendered-" + std::to_string(::getpid()));
        fs::remove_all(_data);
        world.Get<engine::Platform>().SetDataDirectory(_data);
        const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
        world.Get<engine::Platform>().SetContentDirectory(content ? content : TIMBER_SOURCE_CONTENT_DIR);
        GameSceneLoader::RegisterScenes(world);
        world.LoadScene(GameSceneLoader::GameSceneName);
        context = world.FindObjectOfType<GameContext>();
    }
    void TearDown() override {
        world.Shutdown();
        fs::remove_all(_data);
    }

    // The colours a model is made of, as chromas; greens and blues are left out, as the grass and
    // the sea around every model have them.
    std::vector<Chroma> WarmColoursOf(const engine::GameObject& look) {
        std::vector<const engine::VoxelModel*> models;
        look.GetComponentsInChildren(models);
        std::vector<Chroma> colours;
        for (const engine::VoxelModel* model : models) {
            std::ifstream in(world.Get<engine::Platform>().ContentDirectory() / model->File(),
                             std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            const engine::VoxFile file = engine::ReadVoxFile(bytes);
            std::set<std::uint8_t> used;
            for (const auto& m : file.models) {
                for (const auto& voxel : m.voxels) {
                    used.insert(voxel.colorIndex);
                }
            }
            for (std::uint8_t index : used) {
                const engine::VoxRgba c = file.ColorOf(index);
                if (c.r >= c.g || c.r >= c.b) {
                    colours.push_back(ChromaOf({float(c.r), float(c.g), float(c.b)}));
                }
            }
        }
        return colours;
    }

    // How many pixels around where `point` appears have one of `colours`; -1 when it is off the frame.
    int MatchingPixelsAt(const Picture& picture, Vec3 point, const std::vector<Chroma>& colours,
                         int radius = 10) {
        const Vec3 screen = camera->WorldToScreenPoint(point);
        const int cx = static_cast<int>(screen.x), cy = picture.Height() - static_cast<int>(screen.y);
        if (screen.z <= 0 || cx < radius || cy < radius || cx >= picture.Width() - radius ||
            cy >= picture.Height() - radius) {
            return -1;
        }
        int matching = 0;
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                const Chroma pixel = ChromaOf(picture.At(x, y));
                for (const Chroma& c : colours) {
                    if (std::abs(pixel.r - c.r) < 0.02f && std::abs(pixel.g - c.g) < 0.02f) {
                        ++matching;
                        break;
                    }
                }
            }
        }
        return matching;
    }

    fs::path _data;
    engine::World world;
    engine::LogCapture log{world.Get<engine::Log>()};
    GameContext* context = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(RenderedFrameTest, ShowsTheAvatarAndTheShownBuildingsInTheirColoursAndNothingHidden) {
    const fs::path shot = _data / "frame.png";
    engine::DesktopOptions options;
    options.frameLimit = 15;
    options.finalScreenshot = shot;
    engine::DesktopApp app(world, options);
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    app.Run();
    // On the east shore of the first island the camera sees the next one, still hidden.
    ASSERT_NE(context->PlayerController, nullptr);
    context->PlayerController->SetPosition({5.0f, 0.0f, 2.0f});
    app.Run();
    camera = engine::Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());

    std::set<int> colours;
    for (int y = 0; y < picture.Height(); y += 16) {
        for (int x = 0; x < picture.Width(); x += 16) {
            const Rgb c = picture.At(x, y);
            colours.insert((int(c.r) / 16) << 8 | (int(c.g) / 16) << 4 | int(c.b) / 16);
        }
    }
    EXPECT_GT(colours.size(), 20u) << "not a blank frame";

    const engine::GameObject& avatar = context->PlayerController->Object();
    EXPECT_GT(MatchingPixelsAt(picture, avatar.GetTransform().Position() + Vec3{0, 1.2f, 0},
                               WarmColoursOf(avatar), 12),
              20)
        << "the lumberjack stands where he is";

    int buildingsSeen = 0;
    for (const SceneEntry* entry : context->BuildingSceneEntriesGroup->Entries()) {
        const auto* building = dynamic_cast<const BuildingSceneEntry*>(entry);
        const engine::GameObject* look =
            building && building->Object().ActiveInHierarchy()
                ? (building->IsReadyState() ? building->GetLooks().readyState
                                            : building->GetLooks().inProgressState)
                : nullptr;
        const std::vector<Chroma> warm = look ? WarmColoursOf(*look) : std::vector<Chroma>{};
        if (warm.empty()) {
            continue; // a look without models (an island's floor)
        }
        const int matching = MatchingPixelsAt(picture, building->Position() + Vec3{0, 0.4f, 0}, warm, 30);
        if (matching >= 0) {
            ++buildingsSeen;
            EXPECT_GT(matching, 10) << building->Object().Name();
        }
    }
    EXPECT_GE(buildingsSeen, 2) << "the exchange shop's site and the first bridge's";

    int hiddenSeen = 0;
    for (const SceneEntry* entry : context->ResourceSceneEntriesGroup->Entries()) {
        const auto* resource = dynamic_cast<const ResourceSceneEntry*>(entry);
        const ResourceModel* model =
            context->ResourcesModel->GetResource(static_cast<ResourceKind>(resource->Kind()), resource->Id());
        if (!model || model->IsVisible) {
            continue;
        }
        // Crowns and bark (chests are of wood too), against the sea where they would float.
        const std::vector<Chroma> colours{ChromaOf({50, 140, 76}), ChromaOf({108, 188, 70}),
                                          ChromaOf({118, 78, 46})};
        const int matching = MatchingPixelsAt(picture, resource->Position() + Vec3{0, 1.0f, 0}, colours);
        if (matching >= 0) {
            ++hiddenSeen;
            EXPECT_LT(matching, 3) << resource->Object().Name() << " is hidden but drawn";
        }
    }
    EXPECT_GE(hiddenSeen, 1) << "the next island's trees are in view";
}

} // namespace
