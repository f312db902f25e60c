#include <array>

#include "engine/ui/ShrinkToFit.h"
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
constexpr float RowHeight = 56.0f;
constexpr float LabelWidth = 160.0f;
constexpr float ControlX = 170.0f;
constexpr float ChoiceWidth = 58.0f;
constexpr float ChoiceGap = 6.0f;
constexpr float ToggleWidth = 120.0f;

// One row of the screen: its name on the left, its control (placed by the caller) on the right.
// The panel stacks the rows in one column or two, whichever shows them larger.
engine::GameObject& Row(engine::GameObject& frame, std::string_view label, bool twoLines = false) {
    engine::GameObject& row = Node(frame, std::string("Row") + std::string(label),
                                   RectLayout::At(TopLeft, {}, {SettingsPanel::RowWidth, RowHeight}));
    Text& text = AddText(row, "Label", RectLayout::At(TopLeft, {}, {LabelWidth, RowHeight}), label, 24);
    text.Alignment = TextAlignment::Left;
    // A long name takes two lines rather than shrinking to a size the others do not share.
    text.WordWrap = twoLines;
    return row;
}

RectLayout Control(float x, engine::Vec2 size) {
    return RectLayout::At(Left, {ControlX + x, 0}, size, {0, 0.5f});
}

// A slider with its value in percent beside it.
Slider& VolumeSlider(engine::GameObject& row, const std::string& name, Text*& percent) {
    Slider& slider = AddSlider(row, name, Control(0, {166, 26}), SliderBack, SliderFill);
    slider.Interactable = true;
    percent = &AddText(row, name + "Percent", Control(180, {70, RowHeight}), "", 22);
    percent->Alignment = TextAlignment::Right;
    return slider;
}

// A row of small buttons, one for each choice.
template <std::size_t Count>
void Choices(engine::GameObject& row, std::string_view name, const std::array<const char*, Count>& labels,
             std::array<Button*, Count>& into) {
    for (std::size_t i = 0; i < Count; ++i) {
        into[i] = &AddButton(row, std::string(name) + labels[i],
                             Control((ChoiceWidth + ChoiceGap) * static_cast<float>(i), {ChoiceWidth, 52}),
                             Off, labels[i], 18);
    }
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
        AddImage(root, "Frame", RectLayout::At(Center, {0, 0}, {460, 640}), Frame).GetGameObject();
    parts.frame = &frame;
    AddText(frame, "Title", RectLayout::At(Top, {0, 20}, {420, 56}), "SETTINGS", 40);

    engine::GameObject& sound = Row(frame, "SOUND");
    parts.soundSlider = &VolumeSlider(sound, "SoundVolume", parts.soundPercent);
    engine::GameObject& music = Row(frame, "MUSIC");
    parts.musicSlider = &VolumeSlider(music, "MusicVolume", parts.musicPercent);
    engine::GameObject& vibration = Row(frame, "VIBRATION");
    parts.vibrationButton = &AddButton(vibration, "Vibration", Control(0, {ToggleWidth, 52}), On, "ON", 24);
    engine::GameObject& quality = Row(frame, "QUALITY");
    Choices<SettingsPanel::QualityCount>(quality, "Quality", {"LOW", "MED", "HIGH", "AUTO"},
                                         parts.qualityButtons);
    engine::GameObject& fullscreen = Row(frame, "FULLSCREEN");
    parts.fullscreenButton =
        &AddButton(fullscreen, "Fullscreen", Control(0, {ToggleWidth, 52}), Off, "OFF", 24);
    engine::GameObject& motion = Row(frame, "REDUCED MOTION", true);
    parts.reducedMotionButton =
        &AddButton(motion, "ReducedMotion", Control(0, {ToggleWidth, 52}), Off, "OFF", 24);
    engine::GameObject& scale = Row(frame, "UI SCALE");
    Choices<SettingsPanel::UiScaleCount>(scale, "UiScale", {"100%", "110%", "125%", "150%"},
                                         parts.uiScaleButtons);
    // The choices last: a row of small buttons reached from the toggle above goes down to the bottom line.
    parts.rows = {&sound, &music, &vibration, &quality, &fullscreen, &motion, &scale};

    parts.resetButton = &AddButton(frame, "ResetProgress", RectLayout::At(Bottom, {-106, -24}, {200, 64}),
                                   ResetRed, "RESET PROGRESS", 20);
    parts.closeButton =
        &AddButton(frame, "Close", RectLayout::At(Bottom, {106, -24}, {200, 64}), On, "CLOSE", 28);
    root.AddComponent<ShrinkToFit>();

    BuildConfirmation(root, parts);
    root.AddComponent<SettingsPanel>(parts);
}
