#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "avatar/VirtualCameraController.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "scene/EnvironmentSceneEntriesGroup.h"
#include "services/DeviceAnalyzer.h"
#include "services/QualityOverride.h"
#include "settings/ApplyGameSettingsCommand.h"
#include "settings/GameSettingsModel.h"

namespace fs = std::filesystem;

namespace {

// The pieces of a scene the quality settings switch: the camera rig, the light and the two waters.
class QualityScene {
protected:
    // Starts the game in a new world on a device of `tier`, with a quality choice stored before and
    // one for the run when given.
    void StartOn(DevicePerformance tier, std::optional<int> storedChoice = std::nullopt,
                 std::optional<DevicePerformance> runChoice = std::nullopt) {
        _dir = fs::temp_directory_path() / ("ti-quality-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        world = std::make_unique<engine::World>();
        if (runChoice) {
            QualityOverride::SetForThisRun(*world, runChoice);
        }
        engine::Platform& platform = world->Get<engine::Platform>();
        platform.SetDataDirectory(_dir);
        platform.Preferences().SetInt(DeviceAnalyzer::PerformanceKey, static_cast<int>(tier));
        if (storedChoice) {
            platform.Preferences().SetInt(GameSettingsModel::QualityKey, *storedChoice);
        }

        engine::GameObject& rig = world->CreateObject("Camera");
        rig.SetTag("VirtualCamera");
        camera = &rig.AddComponent<engine::Camera>();
        rig.AddComponent<VirtualCameraController>().SetCamera(camera);

        engine::GameObject& groups = world->CreateObject("Groups");
        groups.SetTag("SceneEntriesGroup");
        engine::GameObject& sun = world->CreateObject("Sun", &groups);
        light = &sun.AddComponent<engine::Light>();
        light->Shadows = engine::LightShadows::Hard;
        auto& lightEntry = sun.AddComponent<LightSceneEntry>();
        lightEntry.SetLight(light);
        engine::GameObject& sea = world->CreateObject("Water", &groups);
        lowWater = &world->CreateObject("Low", &sea);
        lowWater->AddComponent<engine::MeshRenderer>(
            engine::Material::WithShader(engine::Shaders::PlainWater));
        defaultWater = &world->CreateObject("Default", &sea);
        auto& waterEntry = sea.AddComponent<WaterSceneEntry>();
        waterEntry.SetLooks(lowWater, defaultWater);
        groups.AddComponent<EnvironmentSceneEntriesGroup>().Configure(&waterEntry, &lightEntry);

        context = &world->CreateObject("Game").AddComponent<GameContext>();
        world->Step(1.0f / 30);
    }
    void Stop() {
        if (!world) {
            return;
        }
        world->Shutdown();
        world.reset();
        fs::remove_all(_dir);
    }
    // Whether the scene shows the High look, checked in all four of its parts.
    void ExpectHighLook(bool high) const {
        EXPECT_EQ(camera->DepthMode == engine::DepthTextureMode::Depth, high);
        EXPECT_EQ(light->Shadows != engine::LightShadows::None, high);
        EXPECT_EQ(defaultWater->IsActiveSelf(), high);
        EXPECT_EQ(lowWater->IsActiveSelf(), !high);
    }
    // Medium keeps Low's switches and draws between Low and High: the shadows of what stands
    // still, and its cheap sea calm rather than flat.
    void ExpectMediumLook(bool medium) const {
        EXPECT_EQ(light->StillShadows, medium);
        EXPECT_EQ(lowWater->GetComponent<engine::MeshRenderer>()->SharedMaterial()->shaderName,
                  medium ? engine::Shaders::CalmWater : engine::Shaders::PlainWater);
    }

    fs::path _dir;
    std::unique_ptr<engine::World> world;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    engine::GameObject* lowWater = nullptr;
    engine::GameObject* defaultWater = nullptr;
    GameContext* context = nullptr;
};

class QualitySettingsTest : public QualityScene, public ::testing::TestWithParam<DevicePerformance> {
protected:
    void SetUp() override { StartOn(GetParam()); }
    void TearDown() override { Stop(); }
};

TEST_P(QualitySettingsTest, OnlyAHighDeviceGetsDepthShadowsAndTheBetterWater) {
    ExpectHighLook(GetParam() == DevicePerformance::High);
    ExpectMediumLook(GetParam() == DevicePerformance::Medium);
}

// The lambda names each instance after its tier, so a failure reads as the tier and not as an
// index. Such names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryTier, QualitySettingsTest,
                         ::testing::Values(DevicePerformance::ExtraLow, DevicePerformance::Low,
                                           DevicePerformance::Medium, DevicePerformance::High),
                         [](const auto& instance) { return EnumToString(instance.param); });

// The player's choice over the measured tier: from the settings (stored, or changed while playing,
// where it applies at once) and for one run from the command line, above the settings.
class QualityChoiceTest : public QualityScene, public ::testing::Test {
protected:
    void TearDown() override { Stop(); }
    // Changes the setting in the model, then runs the command that carries it into the scene. No
    // frame is stepped in between, so the effect has to be immediate.
    void Choose(QualityChoice choice) {
        context->SettingsModel->Quality.SetValue(choice);
        context->ApplyGameSettingsCommand->Execute();
    }
};

TEST_F(QualityChoiceTest, AChoiceMadeWhilePlayingAppliesAtOnceAndBackDownRestoresTheScenesDepth) {
    StartOn(DevicePerformance::Medium);
    ExpectHighLook(false);
    Choose(QualityChoice::High);
    ExpectHighLook(true);
    ExpectMediumLook(false);
    // Back down: the depth buffer returns to what the scene had, not to what High left.
    Choose(QualityChoice::Low);
    ExpectHighLook(false);
    ExpectMediumLook(false);
    Choose(QualityChoice::Auto);
    ExpectHighLook(false);
    ExpectMediumLook(true);
    // The measured tier itself is never touched.
    EXPECT_EQ(world->Get<engine::Platform>().Preferences().GetInt(DeviceAnalyzer::PerformanceKey),
              static_cast<int>(DevicePerformance::Medium));
}

TEST_F(QualityChoiceTest, TheRunsChoiceComesBeforeTheStoredOneWhichComesBeforeTheTier) {
    struct Case {
        std::optional<DevicePerformance> run;
        std::optional<int> stored;
        DevicePerformance measured;
        bool high;
    };
    // Read each row as run, stored, measured. In the fourth, the run asks for High while both the
    // stored choice and the device say Low, and High wins; in the fifth the run's Low beats High
    // in both other places. The first two rows have no run choice, so the stored one overrides the
    // tier.
    const Case cases[] = {
        {std::nullopt, static_cast<int>(QualityChoice::High), DevicePerformance::Medium, true},
        {std::nullopt, static_cast<int>(QualityChoice::Low), DevicePerformance::High, false},
        {DevicePerformance::High, std::nullopt, DevicePerformance::Medium, true},
        {DevicePerformance::High, static_cast<int>(QualityChoice::Low), DevicePerformance::Low, true},
        {DevicePerformance::Low, static_cast<int>(QualityChoice::High), DevicePerformance::High, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world and an emptied folder, so no choice carries over into the
        // next.
        StartOn(c.measured, c.stored, c.run);
        ExpectHighLook(c.high);
        Stop();
    }
}

TEST(QualityOverride, ParsesTheThreeNamesInAnyCase) {
    EXPECT_EQ(QualityOverride::Parse("low"), DevicePerformance::Low);
    EXPECT_EQ(QualityOverride::Parse("Medium"), DevicePerformance::Medium);
    EXPECT_EQ(QualityOverride::Parse("HIGH"), DevicePerformance::High);
    // The whole text has to match: a trailing space fails, and so does "extralow", although
    // ExtraLow is a tier a device can be given.
    for (const char* wrong : {"", "ultra", "extralow", "high "}) {
        EXPECT_EQ(QualityOverride::Parse(wrong), std::nullopt) << wrong;
    }
}

} // namespace
