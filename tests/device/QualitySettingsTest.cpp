#include <gtest/gtest.h>

#include <filesystem>

#include "avatar/VirtualCameraController.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "scene/EnvironmentSceneEntriesGroup.h"
#include "services/DeviceAnalyzer.h"

namespace fs = std::filesystem;

namespace {

// The pieces of a scene the quality settings switch: the camera rig, the light and the two waters.
class QualitySettingsTest : public ::testing::TestWithParam<DevicePerformance> {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("ti-quality-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        world.Get<engine::Platform>().SetDataDirectory(_dir);
        world.Get<engine::Platform>().Preferences().SetInt(DeviceAnalyzer::PerformanceKey,
                                                           static_cast<int>(GetParam()));

        engine::GameObject& rig = world.CreateObject("Camera");
        rig.SetTag("VirtualCamera");
        camera = &rig.AddComponent<engine::Camera>();
        rig.AddComponent<VirtualCameraController>().SetCamera(camera);

        engine::GameObject& groups = world.CreateObject("Groups");
        groups.SetTag("SceneEntriesGroup");
        engine::GameObject& sun = world.CreateObject("Sun", &groups);
        light = &sun.AddComponent<engine::Light>();
        light->Shadows = engine::LightShadows::Hard;
        auto& lightEntry = sun.AddComponent<LightSceneEntry>();
        lightEntry.SetLight(light);
        engine::GameObject& sea = world.CreateObject("Water", &groups);
        lowWater = &world.CreateObject("Low", &sea);
        defaultWater = &world.CreateObject("Default", &sea);
        auto& waterEntry = sea.AddComponent<WaterSceneEntry>();
        waterEntry.SetLooks(lowWater, defaultWater);
        groups.AddComponent<EnvironmentSceneEntriesGroup>().Configure(&waterEntry, &lightEntry);

        world.CreateObject("Game").AddComponent<GameContext>();
        world.Step(1.0f / 30);
    }
    void TearDown() override {
        world.Shutdown();
        fs::remove_all(_dir);
    }

    fs::path _dir;
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    engine::GameObject* lowWater = nullptr;
    engine::GameObject* defaultWater = nullptr;
};

TEST_P(QualitySettingsTest, OnlyAHighDeviceGetsDepthShadowsAndTheBetterWater) {
    bool high = GetParam() == DevicePerformance::High;
    EXPECT_EQ(camera->DepthMode == engine::DepthTextureMode::Depth, high);
    EXPECT_EQ(light->Shadows != engine::LightShadows::None, high);
    EXPECT_EQ(defaultWater->ActiveSelf(), high);
    EXPECT_EQ(lowWater->ActiveSelf(), !high);
}

INSTANTIATE_TEST_SUITE_P(EveryTier, QualitySettingsTest,
                         ::testing::Values(DevicePerformance::ExtraLow, DevicePerformance::Low,
                                           DevicePerformance::Medium, DevicePerformance::High),
                         [](const auto& info) { return EnumToString(info.param); });

} // namespace
