/*
 * Puts the settings panel over a paused game and carries the player's changes into the settings
 * model. Navigate hands the panel the live model and callbacks bound to this router; a settings
 * callback sets or flips one model value, then goes through ApplyAndKeep, which applies the model
 * and saves it. _isOpen and _pausedGame carry what Navigate did over to Close.
 */
#include "ui/SettingsRouter.h"

#include <memory>

#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "persistence/ResetProgressCommand.h"
#include "settings/ApplyGameSettingsCommand.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"

void SettingsRouter::Navigate() {
    // A second call while open would read the state after the pause, clear _pausedGame and so keep
    // Close from resuming the game.
    if (_isOpen) {
        return;
    }
    _isOpen = true;
    // Read before SetIsPaused below, which changes the state being tested.
    _pausedGame = Context.State == GameState::Playing;
    if (_pausedGame) {
        Context.SetIsPaused(true);
    }
    GameSettingsModel& settings = *Context.SettingsModel;
    // The window may have changed since (F11, Alt+Enter).
    settings.Fullscreen.SetValue(Context.GetWorld().Get<engine::Display>().IsFullscreen());
    UIManager* ui = Context.GetUIManager();
    if (!ui) {
        return;
    }
    using Click = engine::Delegate<void()>;
    auto args = std::make_shared<SettingsPanelArgs>();
    // The panel works on the model itself, not on a copy, so the model must outlive the showing,
    // as must this router, to which the callbacks are bound.
    args->Settings = &settings;
    args->SoundVolumeChanged = engine::Delegate<void(float)>::Bind<&SettingsRouter::SoundVolumeChanged>(this);
    args->MusicVolumeChanged = engine::Delegate<void(float)>::Bind<&SettingsRouter::MusicVolumeChanged>(this);
    args->VibrationToggled = Click::Bind<&SettingsRouter::VibrationToggled>(this);
    args->QualityChosen = engine::Delegate<void(QualityChoice)>::Bind<&SettingsRouter::QualityChosen>(this);
    args->FullscreenToggled = Click::Bind<&SettingsRouter::FullscreenToggled>(this);
    args->UiScaleChosen = engine::Delegate<void(int)>::Bind<&SettingsRouter::UiScaleChosen>(this);
    args->ReducedMotionToggled = Click::Bind<&SettingsRouter::ReducedMotionToggled>(this);
    args->ResetProgressConfirmed = Click::Bind<&SettingsRouter::ResetProgressConfirmed>(this);
    args->CloseClicked = Click::Bind<&SettingsRouter::CloseClicked>(this);
    ui->ShowPanel<SettingsPanel>(std::move(args));
}

void SettingsRouter::Close() {
    if (!_isOpen) {
        return;
    }
    // Cleared before the panel goes down, so a nested call to Close made while it closes returns
    // at once.
    _isOpen = false;
    if (UIManager* ui = Context.GetUIManager()) {
        ui->ClosePanel<SettingsPanel>();
    }
    // Resumes only from Paused: if the game has moved to another state meanwhile, that state is
    // left alone.
    if (_pausedGame && Context.State == GameState::Paused) {
        Context.SetIsPaused(false);
    }
    _pausedGame = false;
}

void SettingsRouter::ApplyAndKeep(bool flush) {
    Context.ApplyGameSettingsCommand->Execute();
    engine::PreferenceStore& preferences = Context.GetWorld().Get<engine::Platform>().Preferences();
    Context.SettingsModel->Save(preferences);
    if (flush) {
        preferences.Flush();
    }
}

void SettingsRouter::SoundVolumeChanged(float volume) {
    Context.SettingsModel->SoundVolume.SetValue(volume);
    ApplyAndKeep(false);
}

void SettingsRouter::MusicVolumeChanged(float volume) {
    Context.SettingsModel->MusicVolume.SetValue(volume);
    ApplyAndKeep(false);
}

void SettingsRouter::VibrationToggled() {
    BoolReactiveProperty& vibration = Context.SettingsModel->Vibration;
    vibration.SetValue(!vibration.Value());
    ApplyAndKeep(true);
}

void SettingsRouter::QualityChosen(QualityChoice quality) {
    Context.SettingsModel->Quality.SetValue(quality);
    ApplyAndKeep(true);
}

void SettingsRouter::FullscreenToggled() {
    BoolReactiveProperty& fullscreen = Context.SettingsModel->Fullscreen;
    // Flips the value Navigate took from the window. Had the window gone fullscreen by F11 with
    // the model still at false, the flip would give true and the click would change nothing.
    fullscreen.SetValue(!fullscreen.Value());
    ApplyAndKeep(true);
}

void SettingsRouter::UiScaleChosen(int percent) {
    Context.SettingsModel->UiScale.SetValue(percent);
    ApplyAndKeep(true);
}

void SettingsRouter::ReducedMotionToggled() {
    BoolReactiveProperty& reduced = Context.SettingsModel->ReducedMotion;
    reduced.SetValue(!reduced.Value());
    ApplyAndKeep(true);
}

void SettingsRouter::ResetProgressConfirmed() {
    // Closing first means the reset starts with the panel down and this router's pause lifted.
    Close();
    Context.ResetProgressCommand->Execute();
}

void SettingsRouter::CloseClicked() {
    // The volume callbacks save without a flush, and Close saves nothing itself, so this call is
    // what flushes the last slider values.
    ApplyAndKeep(true);
    Close();
}
