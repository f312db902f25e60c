/*
 * Moves the player's settings between the reactive properties and the preference store. Load
 * checks the stored numbers before they reach a property, and Save writes them back in the form
 * Load expects. Volumes are fractions in memory and whole percents in the store, so a round trip
 * can shift one by up to half a percent.
 */
#include "settings/GameSettingsModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/platform/PreferenceStore.h"

namespace {

float ReadVolume(const engine::PreferenceStore& preferences, const char* key, float fallback) {
    if (!preferences.HasKey(key)) {
        return fallback;
    }
    // A stored 0 is a valid, silent volume; 101 or -5 gives the fallback instead of being clamped.
    const int percent = preferences.GetInt(key, -1);
    return percent >= 0 && percent <= 100 ? static_cast<float>(percent) / 100.0f : fallback;
}

int ReadUiScale(const engine::PreferenceStore& preferences) {
    const auto& steps = GameSettingsModel::UiScaleSteps;
    const int percent = preferences.GetInt(GameSettingsModel::UiScaleKey, steps.front());
    // Outside the range the result is the first step, not the closest: 160 gives 100, not 150.
    if (percent < steps.front() || percent > steps.back()) {
        return steps.front();
    }
    int nearest = steps.front();
    for (const int step : steps) {
        // The strict comparison leaves a tie with the smaller step: 105 stays at 100, while 118
        // goes to 125 (7 away against 8).
        if (std::abs(step - percent) < std::abs(nearest - percent)) {
            nearest = step;
        }
    }
    return nearest;
}

// Rounds rather than truncates: 0.456 is stored as 46 and loads as 0.46.
int Percent(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f));
}

} // namespace

void GameSettingsModel::Load(const engine::PreferenceStore& preferences) {
    SoundVolume.SetValue(ReadVolume(preferences, SoundVolumeKey, 1.0f));
    MusicVolume.SetValue(ReadVolume(preferences, MusicVolumeKey, 1.0f));
    Vibration.SetValue(preferences.GetInt(VibrationKey, 1) != 0);
    const int quality = preferences.GetInt(QualityKey, static_cast<int>(QualityChoice::Auto));
    // Checked before the cast, so that Quality never holds a number outside the enum.
    const bool known = quality >= static_cast<int>(QualityChoice::Low) &&
                       quality <= static_cast<int>(QualityChoice::High) && preferences.HasKey(QualityKey);
    Quality.SetValue(known ? static_cast<QualityChoice>(quality) : QualityChoice::Auto);
    Fullscreen.SetValue(preferences.GetInt(FullscreenKey, 0) != 0);
    UiScale.SetValue(ReadUiScale(preferences));
    ReducedMotion.SetValue(preferences.GetInt(ReducedMotionKey, 0) != 0);
}

void GameSettingsModel::Save(engine::PreferenceStore& preferences) const {
    preferences.SetInt(SoundVolumeKey, Percent(SoundVolume.Value()));
    preferences.SetInt(MusicVolumeKey, Percent(MusicVolume.Value()));
    preferences.SetInt(VibrationKey, Vibration.Value() ? 1 : 0);
    // Auto is stored as a missing key, which also removes an earlier explicit choice.
    if (Quality.Value() == QualityChoice::Auto) {
        preferences.DeleteKey(QualityKey);
    } else {
        preferences.SetInt(QualityKey, static_cast<int>(Quality.Value()));
    }
    preferences.SetInt(FullscreenKey, Fullscreen.Value() ? 1 : 0);
    preferences.SetInt(UiScaleKey, UiScale.Value());
    preferences.SetInt(ReducedMotionKey, ReducedMotion.Value() ? 1 : 0);
}
