/*
 * Builds the settings screen in code under an empty root: a shade over everything, a frame with
 * five labelled rows, two buttons at the bottom and the hidden reset question. Each control's
 * address is collected in a Parts value on the way, and the SettingsPanel component receives it at
 * the end. The texts and colours that depend on a setting are only starting values, since the
 * panel's Refresh replaces them when it is shown.
 */
#include "engine/ui/UIBuilder.h"
#include "ui/PanelTemplates.h"
#include "ui/SettingsPanel.h"

using namespace engine::ui;
using namespace engine::ui::build;

namespace {
constexpr Color Shade = Color::Rgba(0, 0, 0, 150);
// Opaque: the price signs over the scene must not show through.
constexpr Color Frame = Color::Rgba(40, 60, 80);
constexpr Color On = Color::Rgba(70, 170, 70);
constexpr Color Off = Color::Rgba(110, 110, 120);
constexpr Color ResetRed = Color::Rgba(190, 70, 60);
constexpr Color SliderBack = Color::Rgba(0, 0, 0, 120);
constexpr Color SliderFill = Color::Rgba(90, 200, 90);
// Rows are 68 apart and their buttons 56 high, which leaves a gap of 12. The last row, index 4,
// starts at 100 + 68 * 4 = 372 and ends at 428, inside the 600-high frame.
constexpr float FirstRowY = 100.0f;
constexpr float RowStep = 68.0f;
constexpr float LabelX = 40.0f;
constexpr float ControlX = 250.0f;

// One row of the screen: its name on the left; the control is placed by the caller.
float Row(engine::GameObject& frame, int index, std::string_view label) {
    // Besides adding the label, the function returns the row's top for the control: row 3 gives
    // 100 + 68 * 3 = 304.
    const float y = FirstRowY + RowStep * static_cast<float>(index);
    Text& text =
        AddText(frame, std::string(label), RectLayout::At(TopLeft, {LabelX, y}, {200, 56}), label, 28);
    text.Alignment = TextAlignment::Left;
    return y;
}

// A slider with its value in percent beside it.
Slider& VolumeSlider(engine::GameObject& frame, const std::string& name, float y, Text*& percent) {
    // The slider is 28 high in a row of 56, so moving it down by 14 centres it.
    Slider& slider = AddSlider(frame, name, RectLayout::At(TopLeft, {ControlX, y + 14}, {260, 28}),
                               SliderBack, SliderFill);
    slider.Interactable = true;
    // Stored through the reference into the caller's Parts field. The text stays empty until
    // Refresh writes the percentage.
    percent =
        &AddText(frame, name + "Percent", RectLayout::At(TopLeft, {ControlX + 270, y}, {80, 56}), "", 24);
    percent->Alignment = TextAlignment::Right;
    return slider;
}

// Covers the whole frame with the question and its two answers, and fills the three confirmation
// fields of Parts.
void BuildConfirmation(engine::GameObject& frame, SettingsPanel::Parts& parts) {
    engine::GameObject& confirm = Node(frame, "Confirmation", RectLayout::Stretch());
    AddImage(confirm, "Background", RectLayout::Stretch(), Color::Rgba(30, 35, 45, 250));
    AddText(confirm, "Question", RectLayout::At(Top, {0, 140}, {560, 60}), "RESET ALL PROGRESS?", 40);
    AddText(confirm, "Warning", RectLayout::At(Top, {0, 210}, {560, 40}),
            "Your islands, wood and coins will be lost.", 24);
    parts.confirmResetButton = &AddButton(confirm, "ConfirmReset",
                                          RectLayout::At(Top, {-140, 310}, {240, 80}), ResetRed, "RESET", 30);
    parts.keepProgressButton =
        &AddButton(confirm, "KeepProgress", RectLayout::At(Top, {140, 310}, {240, 80}), On, "KEEP", 30);
    parts.confirmation = &confirm;
    // Hidden in the template; the reset button brings it up.
    confirm.SetActive(false);
}
} // namespace

void BuildSettingsPanelTemplate(engine::GameObject& root) {
    root.AddComponent<RectLayout>(RectLayout::Stretch());
    AddImage(root, "Shade", RectLayout::Stretch(), Shade);
    SettingsPanel::Parts parts;
    parts.onColor = On;
    parts.offColor = Off;

    // The rows and buttons are children of the frame, so their positions are relative to its 640
    // by 600 area.
    engine::GameObject& frame =
        AddImage(root, "Frame", RectLayout::At(Center, {0, 0}, {640, 600}), Frame).GetGameObject();
    AddText(frame, "Title", RectLayout::At(Top, {0, 24}, {560, 60}), "SETTINGS", 44);

    parts.soundSlider = &VolumeSlider(frame, "SoundVolume", Row(frame, 0, "SOUND"), parts.soundPercent);
    parts.musicSlider = &VolumeSlider(frame, "MusicVolume", Row(frame, 1, "MUSIC"), parts.musicPercent);
    parts.vibrationButton =
        &AddButton(frame, "Vibration",
                   RectLayout::At(TopLeft, {ControlX, Row(frame, 2, "VIBRATION")}, {150, 56}), On, "ON", 26);

    const float qualityY = Row(frame, 3, "QUALITY");
    // Must keep the order of SettingsPanel::QualityOrder, because a button reports the choice at
    // its own index.
    const char* qualityNames[] = {"LOW", "MED", "HIGH", "AUTO"};
    for (std::size_t i = 0; i < SettingsPanel::QualityCount; ++i) {
        // Buttons 80 wide at a step of 88 leave gaps of 8. The last starts at 250 + 264 = 514 and
        // ends at 594, within the frame's 640.
        const float x = ControlX + 88.0f * static_cast<float>(i);
        parts.qualityButtons[i] =
            &AddButton(frame, std::string("Quality") + qualityNames[i],
                       RectLayout::At(TopLeft, {x, qualityY}, {80, 56}), Off, qualityNames[i], 20);
    }
    parts.fullscreenButton = &AddButton(
        frame, "Fullscreen", RectLayout::At(TopLeft, {ControlX, Row(frame, 4, "FULLSCREEN")}, {150, 56}), Off,
        "OFF", 26);

    parts.resetButton = &AddButton(frame, "ResetProgress", RectLayout::At(Bottom, {-140, -32}, {240, 70}),
                                   ResetRed, "RESET PROGRESS", 22);
    parts.closeButton =
        &AddButton(frame, "Close", RectLayout::At(Bottom, {140, -32}, {240, 70}), On, "CLOSE", 30);

    BuildConfirmation(frame, parts);
    // The panel copies Parts in its constructor, so every field has to be filled before this line.
    root.AddComponent<SettingsPanel>(parts);
}
