/*
 * Shows the settings model on screen and passes the player's input on, without changing the model
 * itself. A control calls a handler, the handler calls the matching callback in Args, and a change
 * of the model comes back through its own connections to Refresh, which redraws every control. The
 * connections last from OnVisible to OnInvisible. Apart from that, LateUpdate measures the room
 * and has Arrange place the rows in one column or two.
 */
#include "ui/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/ui/RectLayout.h"
#include "engine/ui/ShrinkToFit.h"

namespace {

using engine::Vec2;

// Where the rows start below the title, and how far apart they stand.
constexpr float FirstRowY = 92.0f;
// Rows are 56 high, so this leaves 6 between them.
constexpr float RowStep = 62.0f;
constexpr float Margin = 20.0f;
// Below the last row: a gap, the reset and close buttons and the margin under them.
constexpr float BottomSpace = 16.0f + 64.0f + 24.0f;
// With seven rows, four stand on the left and three on the right; the taller left column sets the
// height of the wide frame.
constexpr std::size_t LeftColumnRows = 4;

// The frame in one column and in two, and the room each needs round it.
constexpr Vec2 OneColumnFrame{SettingsPanel::RowWidth + 2.0f * Margin,
                              FirstRowY + RowStep*(SettingsPanel::RowCount - 1) + 56.0f + BottomSpace};
// The sums give 460 by 624 for one column and 900 by 438 for two: the second trades width for
// height.
constexpr Vec2 TwoColumnsFrame{2.0f * SettingsPanel::RowWidth + 3.0f * Margin,
                               FirstRowY + RowStep*(LeftColumnRows - 1) + 56.0f + BottomSpace};
// Both sides together, so 20 on each side of the frame.
constexpr Vec2 RoomRound{40.0f, 40.0f};

// A control whose callback nobody set does nothing.
template <typename Callback, typename... Values> void Call(const Callback& callback, Values... values) {
    if (callback) {
        callback(values...);
    }
}

} // namespace

// Puts the panel in its starting state each time it is shown: question hidden, rows arranged,
// controls set from the model and then connected. Without a model the last two steps are left out.
void SettingsPanel::OnVisible(const std::shared_ptr<SettingsPanelArgs>& args) {
    UIPanel<SettingsPanelArgs>::OnVisible(args);
    // A question left open when the panel was last hidden must not come back with it.
    _parts.confirmation->SetActive(false);
    // Arranges the rows now instead of waiting for the next update, so they are in place from the
    // start.
    LateUpdate();
    if (args && args->Settings) {
        // Shown first, so that setting the sliders to the model reports no change back.
        Refresh();
        Connect(*args);
    }
}

// Joins the controls to their handlers and the model to Refresh. Each connection binds this panel
// and is kept in _connections, so that OnInvisible can drop them together; one made outside the
// set would go on calling a hidden panel.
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
    // A click carries no argument, so the button's position is built into its handler as a
    // template argument. It must match the index in qualityButtons.
    _connections.Add(
        _parts.qualityButtons[0]->Clicked.Connect(Click::Bind<&SettingsPanel::OnQualityClicked<0>>(this)));
    _connections.Add(
        _parts.qualityButtons[1]->Clicked.Connect(Click::Bind<&SettingsPanel::OnQualityClicked<1>>(this)));
    _connections.Add(
        _parts.qualityButtons[2]->Clicked.Connect(Click::Bind<&SettingsPanel::OnQualityClicked<2>>(this)));
    _connections.Add(
        _parts.qualityButtons[3]->Clicked.Connect(Click::Bind<&SettingsPanel::OnQualityClicked<3>>(this)));
    _connections.Add(
        _parts.uiScaleButtons[0]->Clicked.Connect(Click::Bind<&SettingsPanel::OnUiScaleClicked<0>>(this)));
    _connections.Add(
        _parts.uiScaleButtons[1]->Clicked.Connect(Click::Bind<&SettingsPanel::OnUiScaleClicked<1>>(this)));
    _connections.Add(
        _parts.uiScaleButtons[2]->Clicked.Connect(Click::Bind<&SettingsPanel::OnUiScaleClicked<2>>(this)));
    _connections.Add(
        _parts.uiScaleButtons[3]->Clicked.Connect(Click::Bind<&SettingsPanel::OnUiScaleClicked<3>>(this)));
    _connections.Add(_parts.reducedMotionButton->Clicked.Connect(
        Click::Bind<&SettingsPanel::OnReducedMotionClicked>(this)));
    _connections.Add(_parts.resetButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnResetClicked>(this)));
    _connections.Add(
        _parts.confirmResetButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnConfirmResetClicked>(this)));
    _connections.Add(
        _parts.keepProgressButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnKeepProgressClicked>(this)));
    _connections.Add(_parts.closeButton->Clicked.Connect(Click::Bind<&SettingsPanel::OnCloseClicked>(this)));

    // The screen follows the model, whoever changes it (F11 changes the fullscreen flag too).
    GameSettingsModel& settings = *args.Settings;
    // The handler ignores the value it is given and runs a full Refresh; it is a template only
    // because the settings have different types.
    _connections.Add(
        settings.SoundVolume.Connect(Slide::Bind<&SettingsPanel::OnSettingChanged<float>>(this)));
    _connections.Add(
        settings.MusicVolume.Connect(Slide::Bind<&SettingsPanel::OnSettingChanged<float>>(this)));
    using Flag = engine::Delegate<void(bool)>;
    _connections.Add(settings.Vibration.Connect(Flag::Bind<&SettingsPanel::OnSettingChanged<bool>>(this)));
    _connections.Add(settings.Fullscreen.Connect(Flag::Bind<&SettingsPanel::OnSettingChanged<bool>>(this)));
    _connections.Add(
        settings.ReducedMotion.Connect(Flag::Bind<&SettingsPanel::OnSettingChanged<bool>>(this)));
    _connections.Add(settings.UiScale.Connect(
        engine::Delegate<void(int)>::Bind<&SettingsPanel::OnSettingChanged<int>>(this)));
    _connections.Add(settings.Quality.Connect(
        engine::Delegate<void(QualityChoice)>::Bind<&SettingsPanel::OnSettingChanged<QualityChoice>>(this)));
}

void SettingsPanel::OnInvisible() {
    // Neither the controls nor the model call the panel from here on. What changes while it is
    // hidden is picked up by the Refresh in the next OnVisible.
    _connections.Clear();
    UIPanel<SettingsPanelArgs>::OnInvisible();
}

// Redraws every control from the model, whichever setting changed. Does nothing while there are no
// arguments or no model.
void SettingsPanel::Refresh() {
    if (!Args || !Args->Settings) {
        return;
    }
    const GameSettingsModel& settings = *Args->Settings;
    _parts.soundSlider->SetValue(settings.SoundVolume.Value());
    _parts.musicSlider->SetValue(settings.MusicVolume.Value());
    // Rounded to the nearest whole percent: 0.756 shows as 76%, where cutting off the fraction
    // would give 75%.
    _parts.soundPercent->SetText(fmt::format("{0}%", std::lround(settings.SoundVolume.Value() * 100.0f)));
    _parts.musicPercent->SetText(fmt::format("{0}%", std::lround(settings.MusicVolume.Value() * 100.0f)));
    ShowToggle(*_parts.vibrationButton, settings.Vibration.Value());
    ShowToggle(*_parts.fullscreenButton, settings.Fullscreen.Value());
    for (std::size_t i = 0; i < QualityCount; ++i) {
        // Auto is a choice like the others here: it lights its own button, not that of a quality
        // level.
        const bool chosen = QualityOrder[i] == settings.Quality.Value();
        _parts.qualityButtons[i]->SetColor(chosen ? _parts.onColor : _parts.offColor);
    }
    for (std::size_t i = 0; i < UiScaleCount; ++i) {
        // A scale that is not one of the steps leaves all these buttons in the off colour.
        const bool chosen = GameSettingsModel::UiScaleSteps[i] == settings.UiScale.Value();
        _parts.uiScaleButtons[i]->SetColor(chosen ? _parts.onColor : _parts.offColor);
    }
    ShowToggle(*_parts.reducedMotionButton, settings.ReducedMotion.Value());
}

void SettingsPanel::LateUpdate() {
    const engine::GameObject& root = GetGameObject();
    // Dividing by the layout unit puts the room in the same units as the frame sizes above.
    const Vec2 room = engine::ui::RectOf(root).Size() * (1.0f / engine::ui::LayoutUnitOf(root));
    // The scale at which a frame fits the room, set by the tighter direction and never above 1.
    auto shown = [&](Vec2 frame) {
        const Vec2 needed = frame + RoomRound;
        return std::min({1.0f, room.x / needed.x, room.y / needed.y});
    };
    // One column reads top to bottom: two only when they are drawn clearly larger.
    const bool two = shown(TwoColumnsFrame) > shown(OneColumnFrame) * 1.05f;
    // The first call must arrange even for one column, since _twoColumns already starts as false.
    if (!_arranged || two != _twoColumns) {
        Arrange(two);
    }
}

// Sizes the frame and places the rows for the chosen layout. The frame and each row need a
// RectLayout and the root a ShrinkToFit, as nothing here checks for them.
void SettingsPanel::Arrange(bool twoColumns) {
    _arranged = true;
    _twoColumns = twoColumns;
    const Vec2 frame = twoColumns ? TwoColumnsFrame : OneColumnFrame;
    _parts.frame->GetComponent<engine::ui::RectLayout>()->SizeDelta = frame;
    // Has to change together with the frame, or the panel would be shrunk for the size of the
    // other layout.
    GetGameObject().GetComponent<engine::ui::ShrinkToFit>()->MinimumSize = frame + RoomRound;
    for (std::size_t i = 0; i < RowCount; ++i) {
        const bool right = twoColumns && i >= LeftColumnRows;
        const std::size_t line = right ? i - LeftColumnRows : i;
        _parts.rows[i]->GetComponent<engine::ui::RectLayout>()->AnchoredPosition = {
            Margin + (right ? RowWidth + Margin : 0.0f), FirstRowY + RowStep * static_cast<float>(line)};
    }
}

void SettingsPanel::ShowToggle(engine::ui::Button& button, bool on) const {
    button.SetColor(on ? _parts.onColor : _parts.offColor);
    // A button without a text still shows its state by colour.
    if (engine::ui::Text* label = button.GetGameObject().GetComponentInChildren<engine::ui::Text>()) {
        label->SetText(on ? "ON" : "OFF");
    }
}

// Reports the value only; the percent text follows when the model's change reaches Refresh.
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

// The toggles send no value, so whoever receives the call works out the new state.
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
        // Refresh lights the buttons by the same list, so the choice reported and the button lit
        // agree.
        Call(Args->QualityChosen, QualityOrder[Index]);
    }
}

template <std::size_t Index> void SettingsPanel::OnUiScaleClicked() {
    if (Args) {
        Call(Args->UiScaleChosen, GameSettingsModel::UiScaleSteps[Index]);
    }
}

void SettingsPanel::OnReducedMotionClicked() {
    if (Args) {
        Call(Args->ReducedMotionToggled);
    }
}

// Only brings up the question; no progress is touched until OnConfirmResetClicked.
void SettingsPanel::OnResetClicked() {
    _parts.confirmation->SetActive(true);
}

void SettingsPanel::OnConfirmResetClicked() {
    // Hidden before the report, so the callback already finds the question closed.
    _parts.confirmation->SetActive(false);
    if (Args) {
        Call(Args->ResetProgressConfirmed);
    }
}

// The back key leads here too while the question is up, because BackButton then returns this
// button.
void SettingsPanel::OnKeepProgressClicked() {
    _parts.confirmation->SetActive(false);
}

// The panel does not hide itself; closing is left to the callback.
void SettingsPanel::OnCloseClicked() {
    if (Args) {
        Call(Args->CloseClicked);
    }
}

// A copied panel starts with the pointers of the one it was copied from, and this swaps them for
// the copy's own objects. A pointer added to Parts needs a line here, or the copy would drive the
// other panel's widget. The two colours are plain values and need none.
void SettingsPanel::RemapReferences(const engine::CloneMap& map) {
    _parts.soundSlider = map.Map(_parts.soundSlider);
    _parts.musicSlider = map.Map(_parts.musicSlider);
    _parts.soundPercent = map.Map(_parts.soundPercent);
    _parts.musicPercent = map.Map(_parts.musicPercent);
    _parts.vibrationButton = map.Map(_parts.vibrationButton);
    _parts.fullscreenButton = map.Map(_parts.fullscreenButton);
    // Taken by reference, so that the slot in the array is rewritten and not a local copy of the
    // pointer.
    for (engine::ui::Button*& button : _parts.qualityButtons) {
        button = map.Map(button);
    }
    for (engine::ui::Button*& button : _parts.uiScaleButtons) {
        button = map.Map(button);
    }
    _parts.reducedMotionButton = map.Map(_parts.reducedMotionButton);
    _parts.frame = map.Map(_parts.frame);
    for (engine::GameObject*& row : _parts.rows) {
        row = map.Map(row);
    }
    _parts.resetButton = map.Map(_parts.resetButton);
    _parts.closeButton = map.Map(_parts.closeButton);
    _parts.confirmation = map.Map(_parts.confirmation);
    _parts.confirmResetButton = map.Map(_parts.confirmResetButton);
    _parts.keepProgressButton = map.Map(_parts.keepProgressButton);
}
