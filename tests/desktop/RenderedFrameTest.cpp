#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stb_image.h>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "assembly/GameSceneLoader.h"
#include "avatar/PlayerController.h"
#include "avatar/VirtualCameraTiltEffect.h"
#include "desktop/DesktopApp.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/VoxFile.h"
#include "engine/render/VoxelModel.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdTypes.h"
#include "loop/GameContext.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "scene/ShippedGame.h"
#include "settings/ApplyGameSettingsCommand.h"
#include "settings/GameSettingsModel.h"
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
            _pixels.assign(pixels,
                           pixels + static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 3);
            stbi_image_free(pixels);
        }
    }
    bool Loaded() const { return !_pixels.empty(); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) *
            3;
        return {static_cast<float>(_pixels[i]), static_cast<float>(_pixels[i + 1]),
                static_cast<float>(_pixels[i + 2])};
    }

private:
    int _width = 0, _height = 0;
    std::vector<unsigned char> _pixels;
};

// The game drawn in a real window (under Xvfb in CI), read back from its last frame.
class RenderedFrameTest : public ShippedGame {
protected:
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
            building && building->Object().IsActiveInHierarchy()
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
        const std::vector<Chroma> woodAndLeaves{ChromaOf({50, 140, 76}), ChromaOf({108, 188, 70}),
                                                ChromaOf({118, 78, 46})};
        const int matching =
            MatchingPixelsAt(picture, resource->Position() + Vec3{0, 1.0f, 0}, woodAndLeaves);
        if (matching >= 0) {
            ++hiddenSeen;
            EXPECT_LT(matching, 3) << resource->Object().Name() << " is hidden but drawn";
        }
    }
    EXPECT_GE(hiddenSeen, 1) << "the next island's trees are in view";
}

// The share of pixels (0 to 1) that two pictures of one size show differently.
double ShareDiffering(const Picture& a, const Picture& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            differing += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 20;
        }
    }
    return static_cast<double>(differing) / (a.Width() * a.Height());
}

// The three qualities draw one frame of the game three ways: Low lit without shadows, Medium with
// the shadows of what stands still (not the lumberjack's) and a calm sea, High with every shadow
// and the moving sea. Low drawn twice is the same picture; each tier differs from the others.
TEST_F(RenderedFrameTest, EachQualityDrawsTheSameFrameItsOwnWay) {
    // On the east shore, where the view takes in the sea, a beach and the bridge's site; the
    // camera settles there, and stops its slow sway, before the pictures. Then each quality in
    // turn for 25 frames (Medium learns what stands still), its last one kept: Low twice, Medium,
    // High, all in one window.
    auto* sway = world.FindObjectOfType<VirtualCameraTiltEffect>();
    ASSERT_NE(sway, nullptr);
    sway->SetEnabled(false);
    constexpr long Settle = 90, Each = 25;
    const std::vector<std::pair<QualityChoice, std::string>> turns{{QualityChoice::Low, "low-first.png"},
                                                                   {QualityChoice::Low, "tier-0.png"},
                                                                   {QualityChoice::Medium, "tier-1.png"},
                                                                   {QualityChoice::High, "tier-2.png"}};
    std::map<QualityChoice, engine::SceneFrameStats> stats;
    engine::DesktopOptions options;
    options.frameLimit = Settle + Each * static_cast<long>(turns.size()) + 2;
    options.width = 640;
    options.height = 360;
    engine::DesktopApp* window = nullptr;
    long frame = 0;
    bool placed = false;
    options.beforeFrame = [&] {
        if (!placed && context->PlayerController) {
            context->PlayerController->SetPosition({5.0f, 0.0f, 2.0f});
            placed = true;
        }
        const long at = frame++ - Settle;
        if (at < 0) {
            return;
        }
        const auto turn = static_cast<std::size_t>(at / Each);
        if (at % Each == 0 && turn > 0 && turn <= turns.size()) {
            // The frame before was the last of the turn before, and the picture it asked for.
            stats[turns[turn - 1].first] = window->LastSceneFrame();
        }
        if (turn >= turns.size()) {
            return;
        }
        if (at % Each == 0) {
            context->SettingsModel->Quality.SetValue(turns[turn].first);
            context->ApplyGameSettingsCommand->Execute();
        } else if (at % Each == Each - 2) {
            window->RequestScreenshot(_data / turns[turn].second);
        }
    };
    engine::DesktopApp app(world, options);
    window = &app;
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    app.Run();
    ASSERT_TRUE(placed);
    std::map<QualityChoice, fs::path> pictures;
    for (QualityChoice quality : {QualityChoice::Low, QualityChoice::Medium, QualityChoice::High}) {
        pictures[quality] = _data / fmt::format("tier-{0}.png", static_cast<int>(quality));
    }
    const fs::path lowAgain = _data / "low-first.png";
    EXPECT_EQ(stats[QualityChoice::Low].shadowPasses, 0) << "no shadow pass on Low";
    EXPECT_EQ(stats[QualityChoice::Medium].shadowPasses, 1);
    EXPECT_EQ(stats[QualityChoice::High].shadowPasses, 1);
    EXPECT_GT(stats[QualityChoice::Medium].shadowCasters, 10) << "the trees and the buildings";
    EXPECT_LT(stats[QualityChoice::Medium].shadowCasters, stats[QualityChoice::High].shadowCasters)
        << "what moves casts no shadow on Medium";

    const Picture low(pictures[QualityChoice::Low]), medium(pictures[QualityChoice::Medium]),
        high(pictures[QualityChoice::High]), low2(lowAgain);
    ASSERT_TRUE(low.Loaded() && medium.Loaded() && high.Loaded() && low2.Loaded());
    const double same = ShareDiffering(low, low2);
    // Only the tutorial's arrow, the joystick's glow and the surf move between the two.
    EXPECT_LT(same, 0.03) << "one frame, drawn the same way twice";
    EXPECT_GT(ShareDiffering(low, medium), 0.05);
    EXPECT_GT(ShareDiffering(medium, high), 0.05);
    EXPECT_GT(ShareDiffering(low, high), 0.05);
}

// Pixels of a region (x, y, width, height) within `tolerance` of a colour in every channel.
int PixelsLike(const Picture& picture, Rgb colour, int x0, int y0, int width, int height,
               float tolerance = 12) {
    int count = 0;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            const Rgb c = picture.At(x, y);
            count += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                     std::abs(c.b - colour.b) <= tolerance;
        }
    }
    return count;
}

// The stand-in ads must never pass for real ones: the banner and a full-screen ad carry the yellow
// "TEST AD" mark, the full-screen ad covers the game's panels, and its close control shows at the
// top right, grey while it counts down and white once the ad can be closed.
TEST_F(RenderedFrameTest, EveryStandInAdIsMarkedAsATestAdAndShowsItsCloseControl) {
    engine::sdk::AdNetwork& network = world.Get<engine::sdk::AdNetwork>();
    namespace sdk = engine::sdk;
    const fs::path banner = _data / "banner.png", counting = _data / "counting.png",
                   closable = _data / "closable.png";
    engine::DesktopApp* app = nullptr;
    // What the ads showed when each picture was asked for.
    bool bannerShot = false, countingShot = false, closableShot = false;
    bool countingCouldClose = true, closableCouldClose = false;
    float shownAt = -1.0f;
    engine::DesktopOptions options;
    options.frameLimit = 360;
    options.beforeFrame = [&] {
        const float now = world.Time().time;
        const sdk::AdScreenState& screen = network.Screen();
        if (!bannerShot && screen.bannerPosition == sdk::AdType::BannerBottom) {
            app->RequestScreenshot(banner);
            bannerShot = true;
        } else if (bannerShot && shownAt < 0 && network.IsLoaded(sdk::AdType::Interstitial)) {
            if (network.Show(sdk::AdType::Interstitial)) {
                shownAt = now;
            }
        } else if (shownAt >= 0 && !countingShot && now >= shownAt + 1.0f) {
            app->RequestScreenshot(counting);
            countingShot = true;
            countingCouldClose = screen.canClose;
        } else if (countingShot && !closableShot && now >= shownAt + 3.0f) {
            app->RequestScreenshot(closable);
            closableShot = true;
            closableCouldClose = screen.canClose && screen.fullScreenType == sdk::AdType::Interstitial;
        }
    };
    engine::DesktopApp window(world, options);
    app = &window;
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
    // The game starts its network through the start-up this fixture skips; the banner then
    // appears once it has loaded.
    network.Initialize("test", sdk::AdType::Interstitial | sdk::AdType::Banner, true);
    network.Show(sdk::AdType::BannerBottom);
    window.Run();
    ASSERT_TRUE(bannerShot && closableShot) << "the banner and the interstitial were shown";
    EXPECT_FALSE(countingCouldClose) << "a second in, it still counts down";
    EXPECT_TRUE(closableCouldClose);

    const Rgb badge{255, 204, 0};
    const Picture withBanner(banner);
    ASSERT_TRUE(withBanner.Loaded());
    const int strip = 60;
    EXPECT_GT(PixelsLike(withBanner, badge, 0, withBanner.Height() - strip, withBanner.Width(), strip), 300)
        << "the banner's mark";

    const Picture first(counting);
    ASSERT_TRUE(first.Loaded());
    EXPECT_GT(PixelsLike(first, badge, 0, 0, 300, 120), 1500) << "the mark, top left";
    EXPECT_GT(PixelsLike(first, {90, 96, 110}, first.Width() - 400, 0, 400, 120), 1500)
        << "the grey countdown, top right";
    // Below the middle's lines only the ad's own backdrop shows.
    const int below = first.Height() * 2 / 3;
    const int area = first.Width() * (first.Height() - below);
    EXPECT_GT(PixelsLike(first, {24, 30, 44}, 0, below, first.Width(), first.Height() - below, 4),
              area * 95 / 100)
        << "no panel of the game (the joystick) shows over the ad";

    const Picture later(closable);
    ASSERT_TRUE(later.Loaded());
    EXPECT_GT(PixelsLike(later, {255, 255, 255}, later.Width() - 400, 0, 400, 120, 4), 1500)
        << "the white close button, top right";
}

} // namespace
