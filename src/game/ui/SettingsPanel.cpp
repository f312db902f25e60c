/*
 * Shows the settings model on the controls and hands each control's event to a delegate in the
 * arguments. The handlers here never write to the model: SettingsRouter changes it, the model's
 * properties signal the change, and Refresh redraws the screen from the model. The subscriptions
 * made in Connect last from OnVisible to OnInvisible. Only the reset question is the panel's own
 * state, shown and hidden here without the router.
 */
#include "ui/SettingsPanel.h"

#include <cmath>

#include <fmt/format.h>

namespace {

// A control whose callback nobody set does nothing.
template <typename Callback, typename... Values> void Call(const Callback& callback, Values... values) {
    if (callback) {
        callback(values...);
    }
}

} // namespace

void SettingsPanel::OnVisible(const std::shared_ptr<SettingsPanelArgs>& args) {
    UIPanel<SettingsPanelArgs>::OnVisible(args);
    // UIManager keeps the panel for reuse, so a question left open at the last closing would still
    // be up.
    _parts.confirmation->SetActive(false);
    // Without a model nothing is connected, not even the close button or the back key.
    if (args && args->Settings) {
        // Shown first, so that setting the sliders to the model reports no change back.
        Refresh();
        Connect(*args);
    }
}

// Joins the controls to the handlers that report outwards, then the model's properties to the
// redraw. Every connection goes into _connections, so that OnInvisible can drop them together; one
// made outside the set would go on calling a hidden panel.
void SettingsPanel::Connect(SettingsPanelArgs& args) {
    using Click = engine::Delegate<void()>;
    using Slide = engine::Delegate<void(float)>;
    _connections.Add(
        _parts.soundSlider->ValueChanged.Connect(Slide::Bind<&SettingsPanel::OnSoundSlider>(this)));
    _connections.Add(
        _parts.musicSlider->ValueChanged.Connect(Slide::Bind<&SettingsPanel::OnMusicSlider>(this)));
    _connections.Add(
        _parts.vibrationButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnVibrationClicked>(this)));
    _connections.Add(
        _parts.fullscreenButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnFullscreenClicked>(this)));
    // A click carries no value, so each button binds its own instance of the handler, with the
    // button's place in QualityOrder as the template argument: button 2 reports
    // QualityChoice::High.
    _connections.Add(
        _parts.qualityButtons[0]->Clicked.Connect(Click::Bind<&SettingsPanel::OnQualityClicked<0>>(this)));
    _connections.Add(
        _parts.qualityButtons[1]->Clicked.Connect(Click::Bind<&SettingsPanel::OnQualityClicked<1>>(this)));
    _connections.Add(
        _parts.qualityButtons[2]->Clicked.Connect(Click::Bind<&SettingsPanel::OnQualityClicked<2>>(this)));
    _connections.Add(
        _parts.qualityButtons[3]->Clicked.Connect(Click::Bind<&SettingsPanel::OnQualityClicked<3>>(this)));
    _connections.Add(_parts.resetButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnResetClicked>(this)));
    _connections.Add(
        _parts.confirmResetButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnConfirmResetClicked>(this)));
    _connections.Add(
        _parts.keepProgressButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnKeepProgressClicked>(this)));
    _connections.Add(_parts.closeButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnCloseClicked>(this)));
    _connections.Add(BackClickedEvent.Connect(Click::Bind<&SettingsPanel::OnBack>(this)));

    // The screen follows the model, whoever changes it (F11 changes the fullscreen flag too).
    GameSettingsModel& settings = *args.Settings;
    // The handlers ignore the new value they are given and redraw everything through Refresh, so
    // one template serves all five properties.
    _connections.Add(
        settings.SoundVolume.Connect(Slide::Bind<&SettingsPanel::OnSettingChanged<float>>(this)));
    _connections.Add(
        settings.MusicVolume.Connect(Slide::Bind<&SettingsPanel::OnSettingChanged<float>>(this)));
    using Flag = engine::Delegate<void(bool)>;
    _connections.Add(settings.Vibration.Connect(Flag::Bind<&SettingsPanel::OnSettingChanged<bool>>(this)));
    _connections.Add(settings.Fullscreen.Connect(Flag::Bind<&SettingsPanel::OnSettingChanged<bool>>(this)));
    _connections.Add(settings.Quality.Connect(
        engine::Delegate<void(QualityChoice)>::Bind<&SettingsPanel::OnSettingChanged<QualityChoice>>(this)));
}

void SettingsPanel::OnInvisible() {
    // The model and the controls outlive the closing, so their signals must be cut here.
    _connections.Clear();
    UIPanel<SettingsPanelArgs>::OnInvisible();
}

// Reads the model through the Args member and rewrites every control, whichever property changed.
// It does nothing while there are no arguments or no model.
void SettingsPanel::Refresh() {
    if (!Args || !Args->Settings) {
        return;
    }
    const GameSettingsModel& settings = *Args->Settings;
    _parts.soundSlider->SetValue(settings.SoundVolume.Value());
    _parts.musicSlider->SetValue(settings.MusicVolume.Value());
    // Rounded to the nearest whole percent: a volume of 0.456 shows "46%", where a plain cast
    // would give 45.
    _parts.soundPercent->SetText(fmt::format("{0}%", std::lround(settings.SoundVolume.Value() * 100.0f)));
    _parts.musicPercent->SetText(fmt::format("{0}%", std::lround(settings.MusicVolume.Value() * 100.0f)));
    ShowToggle(*_parts.vibrationButton, settings.Vibration.Value());
    ShowToggle(*_parts.fullscreenButton, settings.Fullscreen.Value());
    for (std::size_t i = 0; i < QualityCount; ++i) {
        // QualityOrder lists each choice once, so at most one button gets the "on" colour.
        const bool chosen = QualityOrder[i] == settings.Quality.Value();
        _parts.qualityButtons[i]->SetColor(chosen ? _parts.onColor : _parts.offColor);
    }
}

void SettingsPanel::ShowToggle(engine::ui::Button& button, bool on) const {
    button.SetColor(on ? _parts.onColor : _parts.offColor);
    // A button without a text below it still changes its colour.
    if (engine::ui::Text* label = button.GetGameObject().GetComponentInChildren<engine::ui::Text>()) {
        label->SetText(on ? "ON" : "OFF");
    }
}

void SettingsPanel::OnSoundSlider(float value) {
    if (Args) {
        Call(Args->SoundVolumeChanged, value);
    }
}

void SettingsPanel::OnMusicSlider(float value) {
    if (Args) {
        Call(Args->MusicVolumeChanged, value);
    }
}

void SettingsPanel::OnVibrationClicked() {
    if (Args) {
        Call(Args->VibrationToggled);
    }
}

void SettingsPanel::OnFullscreenClicked() {
    if (Args) {
        Call(Args->FullscreenToggled);
    }
}

template <std::size_t Index> void SettingsPanel::OnQualityClicked() {
    if (Args) {
        Call(Args->QualityChosen, QualityOrder[Index]);
    }
}

// Only raises the question. Nothing is reported until OnConfirmResetClicked.
void SettingsPanel::OnResetClicked() {
    _parts.confirmation->SetActive(true);
}

void SettingsPanel::OnConfirmResetClicked() {
    // Hidden before the report, because the router closes this panel and runs the reset inside
    // that call.
    _parts.confirmation->SetActive(false);
    if (Args) {
        Call(Args->ResetProgressConfirmed);
    }
}

void SettingsPanel::OnKeepProgressClicked() {
    _parts.confirmation->SetActive(false);
}

// The router closes the panel inside this call, so OnInvisible has already cleared the connections
// when it returns.
void SettingsPanel::OnCloseClicked() {
    if (Args) {
        Call(Args->CloseClicked);
    }
}

// One press takes away one layer: with the question up it counts as keeping the progress, and the
// screen itself stays open.
void SettingsPanel::OnBack() {
    if (IsConfirmationShown()) {
        OnKeepProgressClicked();
    } else {
        OnCloseClicked();
    }
}

// A cloned panel starts with the template's pointers, and this turns them to the clone's own
// controls. A pointer added to Parts needs a line here too, or the clone would drive the
// template's control; the two colours are plain values and need none.
void SettingsPanel::RemapReferences(const engine::CloneMap& map) {
    _parts.soundSlider = map.Map(_parts.soundSlider);
    _parts.musicSlider = map.Map(_parts.musicSlider);
    _parts.soundPercent = map.Map(_parts.soundPercent);
    _parts.musicPercent = map.Map(_parts.musicPercent);
    _parts.vibrationButton = map.Map(_parts.vibrationButton);
    _parts.fullscreenButton = map.Map(_parts.fullscreenButton);
    // Taken by reference to the pointer, so that the array element itself is replaced.
    for (engine::ui::Button*& button : _parts.qualityButtons) {
        button = map.Map(button);
    }
    _parts.resetButton = map.Map(_parts.resetButton);
    _parts.closeButton = map.Map(_parts.closeButton);
    _parts.confirmation = map.Map(_parts.confirmation);
    _parts.confirmResetButton = map.Map(_parts.confirmResetButton);
    _parts.keepProgressButton = map.Map(_parts.keepProgressButton);
}
