#pragma once

#include <array>

#include "core/ReactiveProperty.h"
#include "settings/QualityChoice.h"

namespace engine {
class PreferenceStore;
}

// What the player set on the settings screen. It is kept in the preference store, not in the
// progress file: resetting the progress keeps it. Volumes run from 0 to 1.
class GameSettingsModel {
public:
    static constexpr const char* SoundVolumeKey = "SoundVolume";
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* VibrationKey = "Vibration";
    // Absent when the quality follows the device's tier.
    static constexpr const char* QualityKey = "QualityOverride";
    static constexpr const char* FullscreenKey = "Fullscreen";
    // In percent, one of UiScaleSteps.
    static constexpr const char* UiScaleKey = "UiScale";
    static constexpr const char* ReducedMotionKey = "ReducedMotion";
    // The sizes the settings offer: a few distinct steps a player can tell apart and come back to.
    static constexpr std::array<int, 4> UiScaleSteps{100, 110, 125, 150};

    ReactiveProperty<float> SoundVolume{1.0f};
    ReactiveProperty<float> MusicVolume{1.0f};
    BoolReactiveProperty Vibration{true};
    ReactiveProperty<QualityChoice> Quality{QualityChoice::Auto};
    BoolReactiveProperty Fullscreen{false};
    ReactiveProperty<int> UiScale{100};
    // No camera sway, and pops and bumps at a quarter of their size.
    BoolReactiveProperty ReducedMotion{false};

    // Values missing or out of range keep their defaults; a UI scale between two steps takes the
    // nearer one.
    void Load(const engine::PreferenceStore& preferences);
    // Volumes are kept as whole percents.
    void Save(engine::PreferenceStore& preferences) const;
};
