#pragma once

#include "engine/core/Delegate.h"
#include "settings/GameSettingsModel.h"
#include "ui/UIPanelArgs.h"

// The settings on screen: the live model the panel shows, and where its controls report. The panel
// changes nothing itself; the router applies and keeps each change.
class SettingsPanelArgs : public UIPanelArgs {
public:
    GameSettingsModel* Settings = nullptr;
    engine::Delegate<void(float)> SoundVolumeChanged;
    engine::Delegate<void(float)> MusicVolumeChanged;
    engine::Delegate<void()> VibrationToggled;
    engine::Delegate<void(QualityChoice)> QualityChosen;
    engine::Delegate<void()> FullscreenToggled;
    // In percent, one of GameSettingsModel::UiScaleSteps.
    engine::Delegate<void(int)> UiScaleChosen;
    engine::Delegate<void()> ReducedMotionToggled;
    // Only after the player confirmed it.
    engine::Delegate<void()> ResetProgressConfirmed;
    engine::Delegate<void()> CloseClicked;
};
