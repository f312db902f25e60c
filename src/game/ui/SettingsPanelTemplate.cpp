#include "engine/ui/UIBuilder.h"
#include "ui/PanelTemplates.h"
#include "ui/SettingsPanel.h"

using namespace engine::ui;
using namespace engine::ui::build;

namespace {
constexpr Color Shade = Color::Rgba(0, 0, 0, 150);
// Opaque: the price signs over the scene must not show through.
constexpr Color Frame = Color::Rgba(40, 60, 80);
// Dark enough for white labels to read at 4.5:1 or better.
constexpr Color On = Color::Rgba(40, 120, 40);
constexpr Color Off = Color::Rgba(110, 110, 120);
constexpr Color ResetRed = Color::Rgba(190, 70, 60);
constexpr Color SliderBack = Color::Rgba(0, 0, 0, 120);
constexpr Color SliderFill = Color::Rgba(90, 200, 90);
constexpr float FirstRowY = 100.0f;
constexpr float RowStep = 68.0f;
constexpr float LabelX = 40.0f;
constexpr float ControlX = 250.0f;

// One row of the screen: its name on the left; the control is placed by the caller.
float Row(engine::GameObject& frame, int index, std::string_view label) {
    const float y = FirstRowY + RowStep * static_cast<float>(index);
    Text& text =
        AddText(frame, std::string(label), RectLayout::At(TopLeft, {LabelX, y}, {200, 56}), label, 28);
    text.Alignment = TextAlignment::Left;
    return y;
}

// A slider with its value in percent beside it.
Slider& VolumeSlider(engine::GameObject& frame, const std::string& name, float y, Text*& percent) {
    Slider& slider = AddSlider(frame, name, RectLayout::At(TopLeft, {ControlX, y + 14}, {260, 28}),
                               SliderBack, SliderFill);
    slider.Interactable = true;
    percent =
        &AddText(frame, name + "Percent", RectLayout::At(TopLeft, {ControlX + 270, y}, {80, 56}), "", 24);
    percent->Alignment = TextAlignment::Right;
    return slider;
}

// The question covers the whole screen: a shade over the settings and an opaque box, so nothing of
// the settings reads through it and nothing but its two buttons can be pressed.
void BuildConfirmation(engine::GameObject& root, SettingsPanel::Parts& parts) {
    engine::GameObject& confirm = Node(root, "Confirmation", RectLayout::Stretch());
    AddImage(confirm, "Shade", RectLayout::Stretch(), Shade);
    engine::GameObject& box =
        AddImage(confirm, "Box", RectLayout::At(Center, {0, 0}, {600, 340}), Color::Rgba(30, 35, 45))
            .GetGameObject();
    AddText(box, "Question", RectLayout::At(Top, {0, 40}, {560, 60}), "RESET ALL PROGRESS?", 40);
    AddText(box, "Warning", RectLayout::At(Top, {0, 110}, {560, 40}),
            "Your islands, wood and coins will be lost.", 24);
    parts.confirmResetButton =
        &AddButton(box, "ConfirmReset", RectLayout::At(Top, {-140, 210}, {240, 80}), ResetRed, "RESET", 30);
    parts.keepProgressButton =
        &AddButton(box, "KeepProgress", RectLayout::At(Top, {140, 210}, {240, 80}), On, "KEEP", 30);
    parts.confirmation = &confirm;
    confirm.SetActive(false);
}
} // namespace

void BuildSettingsPanelTemplate(engine::GameObject& root) {
    root.AddComponent<RectLayout>(RectLayout::Stretch());
    AddImage(root, "Shade", RectLayout::Stretch(), Shade);
    SettingsPanel::Parts parts;
    parts.onColor = On;
    parts.offColor = Off;

    engine::GameObject& frame =
        AddImage(root, "Frame", RectLayout::At(Center, {0, 0}, {640, 600}), Frame).GetGameObject();
    AddText(frame, "Title", RectLayout::At(Top, {0, 24}, {560, 60}), "SETTINGS", 44);

    parts.soundSlider = &VolumeSlider(frame, "SoundVolume", Row(frame, 0, "SOUND"), parts.soundPercent);
    parts.musicSlider = &VolumeSlider(frame, "MusicVolume", Row(frame, 1, "MUSIC"), parts.musicPercent);
    parts.vibrationButton =
        &AddButton(frame, "Vibration",
                   RectLayout::At(TopLeft, {ControlX, Row(frame, 2, "VIBRATION")}, {150, 56}), On, "ON", 26);

    const float qualityY = Row(frame, 3, "QUALITY");
    const char* qualityNames[] = {"LOW", "MED", "HIGH", "AUTO"};
    for (std::size_t i = 0; i < SettingsPanel::QualityCount; ++i) {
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

    BuildConfirmation(root, parts);
    root.AddComponent<SettingsPanel>(parts);
}
