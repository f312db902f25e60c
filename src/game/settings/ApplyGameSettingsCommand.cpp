/*
 * Copies the settings model's current values into the engine services. The whole set is pushed on
 * each run, so it can be repeated after any change.
 */
#include "settings/ApplyGameSettingsCommand.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Haptics.h"
#include "engine/fx/Motion.h"
#include "engine/platform/Display.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "loop/GameContext.h"
#include "settings/AdjustQualitySettingsCommand.h"
#include "settings/GameSettingsModel.h"

void ApplyGameSettingsCommand::Execute() {
    GameContext& context = Context();
    const GameSettingsModel& settings = *context.SettingsModel;
    engine::World& world = context.GetWorld();
    engine::AudioMixer& mixer = world.Get<engine::AudioMixer>();
    mixer.EffectsVolume = settings.SoundVolume.Value();
    mixer.MusicVolume = settings.MusicVolume.Value();
    world.Get<engine::Haptics>().AllowedByPlayer = settings.Vibration.Value();
    world.Get<engine::Motion>().Reduced = settings.ReducedMotion.Value();
    // Without a canvas the scale is skipped and the rest still applies. The model holds percent
    // and the canvas takes a factor: 125 becomes 1.25.
    if (engine::ui::Canvas* canvas = context.GetUICanvas()) {
        canvas->SetUiScale(static_cast<float>(settings.UiScale.Value()) / 100.0f);
    }
    engine::Display& display = world.Get<engine::Display>();
    // Only a real difference reaches the window, so changing a volume does not request the same
    // mode again.
    if (display.IsFullscreen() != settings.Fullscreen.Value()) {
        display.SetFullscreen(settings.Fullscreen.Value());
    }
    context.AdjustQualitySettingsCommand->Execute();
}
