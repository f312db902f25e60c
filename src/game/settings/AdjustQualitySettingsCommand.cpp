#include "settings/AdjustQualitySettingsCommand.h"

#include "avatar/VirtualCameraController.h"
#include "loop/GameContext.h"
#include "scene/EnvironmentSceneEntriesGroup.h"
#include "services/DeviceAnalyzer.h"
#include "services/QualityOverride.h"
#include "settings/GameSettingsModel.h"

void AdjustQualitySettingsCommand::Execute() {
    GameContext& context = Context();
    DeviceAnalyzer* analyzer = context.GetDeviceAnalyzer();
    DevicePerformance tier = analyzer ? analyzer->TotalPerformance : DevicePerformance::Low;
    // The player's choice in the settings stands above the measured tier, and this run's choice
    // (the command line's --quality) above both.
    const QualityChoice chosen =
        context.SettingsModel ? context.SettingsModel->Quality.Value() : QualityChoice::Auto;
    if (chosen != QualityChoice::Auto) {
        tier = static_cast<DevicePerformance>(chosen);
    }
    if (std::optional<DevicePerformance> run = QualityOverride::ForThisRun(context.GetWorld())) {
        tier = *run;
    }
    const bool high = static_cast<int>(tier) > static_cast<int>(DevicePerformance::Medium);
    // Medium keeps Low's switches and adds looks of its own between Low and High: the shadows of
    // what stands still and a calm sea.
    const bool medium = tier == DevicePerformance::Medium;

    // A weaker device leaves the depth buffer as the scene has it.
    if (VirtualCameraController* camera = context.VirtualCamera()) {
        if (!_sceneDepthBuffer) {
            _sceneDepthBuffer = camera->IsDepthBufferEnabled();
        }
        camera->SetIsDepthBufferEnabled(high || *_sceneDepthBuffer);
    }
    EnvironmentSceneEntriesGroup* environment = context.EnvironmentSceneEntriesGroup;
    if (!environment) {
        return;
    }
    if (LightSceneEntry* light = environment->GetLightSceneEntry()) {
        light->SetIsDynamicShadowsEnabled(high);
        light->SetIsStillShadowsEnabled(medium);
    }
    if (WaterSceneEntry* water = environment->GetWaterSceneEntry()) {
        water->SetIsDefaultQualityWaterEnabled(high);
        water->SetIsLowQualityWaterEnabled(!water->IsDefaultQualityWaterEnabled());
        water->SetIsLowQualityWaterCalm(medium);
    }
}
