/*
 * Reduces the device's tier and the player's choice to one flag, then applies it to the camera,
 * the light and the water. Each target may be absent and is then passed over.
 */
#include "services/AdjustQualitySettingsCommand.h"

#include "avatar/VirtualCameraController.h"
#include "loop/GameContext.h"
#include "scene/EnvironmentSceneEntriesGroup.h"
#include "services/DeviceAnalyzer.h"
#include "settings/GameSettingsModel.h"

void AdjustQualitySettingsCommand::Execute() {
    GameContext& context = Context();
    DeviceAnalyzer* analyzer = context.GetDeviceAnalyzer();
    bool high = analyzer &&
                static_cast<int>(analyzer->TotalPerformance) > static_cast<int>(DevicePerformance::Medium);
    // The player's choice in the settings stands above the measured tier.
    const QualityChoice chosen =
        context.SettingsModel ? context.SettingsModel->Quality.Value() : QualityChoice::Auto;
    // The choice is compared with a tier by number, so the values of both enums have to stay in
    // step.
    if (chosen != QualityChoice::Auto) {
        high = static_cast<int>(chosen) > static_cast<int>(DevicePerformance::Medium);
    }

    // A weaker device leaves the depth buffer as the scene has it.
    if (high && context.VirtualCamera()) {
        context.VirtualCamera()->SetIsDepthBufferEnabled(true);
    }
    EnvironmentSceneEntriesGroup* environment = context.EnvironmentSceneEntriesGroup;
    if (!environment) {
        return;
    }
    if (LightSceneEntry* light = environment->GetLightSceneEntry()) {
        light->SetIsDynamicShadowsEnabled(high);
    }
    if (WaterSceneEntry* water = environment->GetWaterSceneEntry()) {
        water->SetIsDefaultQualityWaterEnabled(high);
        // Reads the state back instead of using !high: with high true but no default water object,
        // the getter answers false and the cheap water is shown.
        water->SetIsLowQualityWaterEnabled(!water->IsDefaultQualityWaterEnabled());
    }
}
