#pragma once

#include <array>

#include "engine/core/ConnectionSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/SettingsPanelArgs.h"
#include "ui/UIPanel.h"

// The settings screen: sound and music volume, vibration, quality, fullscreen, the UI scale,
// reduced motion, and resetting the progress behind a question. It follows the settings model and
// reports every control through its arguments; the back key closes it (or the question, when that
// is up). Its rows stand in one column, or in two where the window is too low for one at the
// player's UI scale: whichever draws them larger.
class SettingsPanel : public UIPanel<SettingsPanelArgs> {
public:
    static constexpr std::size_t QualityCount = 4;
    // The quality buttons from left to right.
    static constexpr std::array<QualityChoice, QualityCount> QualityOrder{
        QualityChoice::Low, QualityChoice::Medium, QualityChoice::High, QualityChoice::Auto};
    static constexpr std::size_t UiScaleCount = GameSettingsModel::UiScaleSteps.size();
    static constexpr std::size_t RowCount = 7;
    static constexpr float RowWidth = 420.0f;

    struct Parts {
        engine::ui::Slider* soundSlider = nullptr;
        engine::ui::Slider* musicSlider = nullptr;
        engine::ui::Text* soundPercent = nullptr;
        engine::ui::Text* musicPercent = nullptr;
        engine::ui::Button* vibrationButton = nullptr;
        engine::ui::Button* fullscreenButton = nullptr;
        std::array<engine::ui::Button*, QualityCount> qualityButtons{};
        // In the order of GameSettingsModel::UiScaleSteps.
        std::array<engine::ui::Button*, UiScaleCount> uiScaleButtons{};
        engine::ui::Button* reducedMotionButton = nullptr;
        engine::GameObject* frame = nullptr;
        // Top to bottom in one column; the first four make the left column of two.
        std::array<engine::GameObject*, RowCount> rows{};
        engine::ui::Button* resetButton = nullptr;
        engine::ui::Button* closeButton = nullptr;
        // The question before a reset.
        engine::GameObject* confirmation = nullptr;
        engine::ui::Button* confirmResetButton = nullptr;
        engine::ui::Button* keepProgressButton = nullptr;
        engine::ui::Color onColor;
        engine::ui::Color offColor;
    };

    explicit SettingsPanel(const Parts& parts) : _parts(parts) {}
    SettingsPanel(const SettingsPanel& other) : UIPanel<SettingsPanelArgs>(other), _parts(other._parts) {}

    const Parts& GetParts() const { return _parts; }
    bool IsInTwoColumns() const { return _twoColumns; }
    bool IsConfirmationShown() const { return _parts.confirmation->IsActiveSelf(); }

    void OnInvisible() override;
    // While the question is up, only its two answers take the focus, keeping the progress first.
    engine::ui::Widget* DefaultFocus() const override;
    const engine::GameObject& FocusRoot() const override;
    // Back keeps the progress while the question is up, and closes the settings otherwise.
    engine::ui::Button* BackButton() const override;

protected:
    void OnVisible(const std::shared_ptr<SettingsPanelArgs>& args) override;
    // Follows the window and the UI scale with its arrangement.
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Connect(SettingsPanelArgs& args);
    void Arrange(bool twoColumns);
    void Refresh();
    void ShowToggle(engine::ui::Button& button, bool on) const;
    void OnSoundSlider(float value);
    void OnMusicSlider(float value);
    void OnVibrationClicked();
    void OnFullscreenClicked();
    template <std::size_t Index> void OnQualityClicked();
    template <std::size_t Index> void OnUiScaleClicked();
    void OnReducedMotionClicked();
    void OnResetClicked();
    void OnConfirmResetClicked();
    void OnKeepProgressClicked();
    void OnCloseClicked();
    template <typename T> void OnSettingChanged(T) { Refresh(); }

    Parts _parts;
    engine::ConnectionSet _connections;
    bool _twoColumns = false;
    bool _arranged = false;
};
