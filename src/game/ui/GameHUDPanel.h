#pragma once

#include "engine/core/ConnectionSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "ui/ExperienceSubPanel.h"
#include "ui/GameHUDPanelArgs.h"
#include "ui/ResourceSubPanel.h"
#include "ui/ToolSubPanel.h"
#include "ui/UIPanel.h"

namespace engine::ui {
class Canvas;
}

// The panel that stays up for the whole game: level and experience, coins and wood, the timed-axe
// countdown and the joystick that steers the player. A translucent fake joystick marks where to
// touch while the real one is idle and can carry the tutorial's highlight. A hidden block of
// buttons tests the ads.
class GameHUDPanel : public UIPanel<GameHUDPanelArgs> {
public:
    // The parts of the layout the panel drives.
    struct Parts {
        ExperienceSubPanel* experiencePanel = nullptr;
        ResourceSubPanel* coinsPanel = nullptr;
        ResourceSubPanel* woodPanel = nullptr;
        ToolSubPanel* toolSubPanel = nullptr;
        engine::ui::Joystick* joystick = nullptr;
        engine::GameObject* fakeJoystick = nullptr;
        engine::GameObject* fakeJoystickHighlight = nullptr;
        engine::ui::Text* fpsText = nullptr;
        engine::GameObject* adsTest = nullptr;
        engine::ui::Button* showTest = nullptr;
        engine::ui::Button* showBanner = nullptr;
        engine::ui::Button* showInterstitial = nullptr;
        engine::ui::Button* showRewarded = nullptr;
        engine::ui::Button* settingsButton = nullptr;
    };

    static constexpr float fpsMeasurePeriod = 0.5f;

    explicit GameHUDPanel(const Parts& parts) : _parts(parts) {}
    GameHUDPanel(const GameHUDPanel& other) : UIPanel<GameHUDPanelArgs>(other), _parts(other._parts) {}

    const Parts& GetParts() const { return _parts; }
    bool IsTimerBelowTheExperience() const { return _timerBelow; }

    void ExperienceChangedCallback(int ignored);
    void ActiveDigToolTimeLeftChangedCallback(int timeLeft);
    void IsHighlightJoystickChangedCallback(bool state);

    void OnInvisible() override;
    // The gear is the HUD's one control for the keys; every other panel lies over the HUD, and the
    // arrows and the stick stay with the walk.
    engine::ui::Widget* DefaultFocus() const override { return _parts.settingsButton; }
    // Escape, or the gamepad's Start, opens the settings.
    engine::ui::Button* MenuButton() const override { return _parts.settingsButton; }
    int FocusLayer() const override { return -1; }
    bool CapturesDirections() const override { return false; }

protected:
    void Awake() override;
    void OnVisible(const std::shared_ptr<GameHUDPanelArgs>& args) override;
    void OnReady() override;
    // Replaces the base frame step: the back key is not watched while the HUD is up.
    void Update() override;
    // Follows the window and the UI scale with the timer's place.
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Connects the seven callbacks to the counters of the arguments, until the panel goes invisible.
    void ConnectCallbacks(GameHUDPanelArgs& args);
    static void SetActiveIfChanged(engine::GameObject& object, bool active);
    void OnSettingsClicked();
    bool MenuKeyWentDown();
    static void ShowAdsTestScreen();
    void ShowTestBanner();
    void ShowTestInterstitial();
    void ShowTestRewardedVideo();

    // The HUD's room in its own layout units (what the timer's place follows).
    Vec2 Room();

    Parts _parts;
    // Where the HUD lies right on a canvas with a layout of its own, its room follows from the
    // canvas' rectangle and that layout alone: worked out again only when one of them changed,
    // since the walk up the layouts costs more than the rest of the HUD's frame. Found again for
    // another parent and after a clone.
    struct RoomSource {
        bool found = false;
        const engine::GameObject* parent = nullptr;
        const engine::ui::Canvas* canvas = nullptr;
        const engine::ui::RectLayout* layout = nullptr;
        bool known = false;
        engine::ui::ScreenRect canvasRect{};
        Vec2 anchorMin{}, anchorMax{}, pivot{}, anchoredPosition{}, sizeDelta{};
        Vec2 room{};
    };
    RoomSource _room;
    // The timer under the experience rather than between it and the gear.
    bool _timerBelow = false;
    bool _arranged = false;
    engine::ConnectionSet _argsConnections;
    // A frame-rate meter that was never finished: only the next period is ever set. The other two
    // fields are kept so the panel holds what its layout is known to hold.
    [[maybe_unused]] float m_FpsAccumulator = 0.0f;
    float m_FpsNextPeriod = 0.0f;
    [[maybe_unused]] int m_CurrentFps = 0;
};
