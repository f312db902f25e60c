#include "ui/GameHUDPanel.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/VerticalStack.h"

void GameHUDPanel::Awake() {
    _parts.fpsText->GetGameObject().SetActive(false);
    _parts.adsTest->SetActive(false);
    // The test buttons talk to the ad network directly, past the game's ad service; nothing in the
    // game ever shows their block.
    _parts.showTest->Clicked.Subscribe(engine::Delegate<void()>::Bind<&GameHUDPanel::ShowAdsTestScreen>());
    _parts.showBanner->Clicked.Subscribe(engine::Delegate<void()>::Bind<&GameHUDPanel::ShowTestBanner>(this));
    _parts.showInterstitial->Clicked.Subscribe(
        engine::Delegate<void()>::Bind<&GameHUDPanel::ShowTestInterstitial>(this));
    _parts.showRewarded->Clicked.Subscribe(
        engine::Delegate<void()>::Bind<&GameHUDPanel::ShowTestRewardedVideo>(this));
}

void GameHUDPanel::ShowAdsTestScreen() {
    // The stand-in ad network has no test screen of its own; asking for it shows nothing.
}
void GameHUDPanel::ShowTestBanner() {
    GetWorld().Get<engine::sdk::AdNetwork>().Show(engine::sdk::AdType::BannerBottom);
}
void GameHUDPanel::ShowTestInterstitial() {
    GetWorld().Get<engine::sdk::AdNetwork>().Show(engine::sdk::AdType::Interstitial);
}
void GameHUDPanel::ShowTestRewardedVideo() {
    GetWorld().Get<engine::sdk::AdNetwork>().Show(engine::sdk::AdType::RewardedVideo);
}

void GameHUDPanel::ConnectCallbacks(GameHUDPanelArgs& args) {
    // One delegate serves three counters, because level, text and slider are redrawn together. The
    // number it receives could belong to any of the three, so the callback ignores it and reads
    // all the values from Args.
    const auto experienceChanged =
        engine::Delegate<void(int)>::Bind<&GameHUDPanel::ExperienceChangedCallback>(this);
    _argsConnections.Add(args.Level->Connect(experienceChanged));
    _argsConnections.Add(args.Experience->Connect(experienceChanged));
    _argsConnections.Add(args.MaxExperience->Connect(experienceChanged));
    // Coins and wood bind straight to their sub-panels, so their changes do not pass through this
    // class.
    _argsConnections.Add(args.Coins->Connect(
        engine::Delegate<void(int)>::Bind<&ResourceSubPanel::UpdateAmount>(_parts.coinsPanel)));
    _argsConnections.Add(args.Wood->Connect(
        engine::Delegate<void(int)>::Bind<&ResourceSubPanel::UpdateAmount>(_parts.woodPanel)));
    _argsConnections.Add(args.ActiveDigToolTimeLeft->Connect(
        engine::Delegate<void(int)>::Bind<&GameHUDPanel::ActiveDigToolTimeLeftChangedCallback>(this)));
    _argsConnections.Add(args.IsHighlightJoystick->Connect(
        engine::Delegate<void(bool)>::Bind<&GameHUDPanel::IsHighlightJoystickChangedCallback>(this)));
}

namespace {
// The room the HUD needs with the timer between the experience and the gear, and with it under the
// experience: the right column's counters keep clear of the advertisement tests below them.
constexpr Vec2 TimerBetween{900.0f, 560.0f};
constexpr Vec2 TimerBelow{700.0f, 560.0f};
} // namespace

void GameHUDPanel::LateUpdate() {
    const Vec2 room = Room();
    auto shown = [&](Vec2 needed) {
        return std::min({1.0f, room.x / needed.x, room.y / needed.y});
    };
    // A narrow window at a large UI scale: the top row gives up the timer to draw the rest larger.
    const bool below = shown(TimerBelow) > shown(TimerBetween) * 1.05f;
    if (_arranged && below == _timerBelow) {
        return;
    }
    _arranged = true;
    _timerBelow = below;
    GetGameObject().GetComponent<engine::ui::ShrinkToFit>()->MinimumSize = below ? TimerBelow : TimerBetween;
    if (auto* tool = _parts.toolSubPanel->GetGameObject().GetComponent<engine::ui::RectLayout>()) {
        const Vec2 anchor = below ? Vec2{0.0f, 0.0f} : Vec2{0.5f, 0.0f};
        tool->AnchorMin = tool->AnchorMax = tool->Pivot = anchor;
        tool->AnchoredPosition = below ? Vec2{20.0f, 106.0f} : Vec2{0.0f, 20.0f};
    }
}

Vec2 GameHUDPanel::Room() {
    const engine::GameObject& root = GetGameObject();
    const engine::GameObject* parent = root.Parent();
    if (!_room.found || parent != _room.parent) {
        _room = {};
        _room.found = true;
        _room.parent = parent;
        // Nothing else places the HUD: no canvas of its own, no stack that its parent lays it out in.
        if (parent && !root.GetComponent<engine::ui::Canvas>() &&
            !parent->GetComponent<engine::ui::VerticalStack>()) {
            _room.canvas = parent->GetComponent<engine::ui::Canvas>();
            _room.layout = root.GetComponent<engine::ui::RectLayout>();
        }
    }
    if (!_room.canvas || !_room.layout) {
        return engine::ui::LayoutRoomOf(root);
    }
    const engine::ui::ScreenRect canvasRect = _room.canvas->Rect();
    const engine::ui::RectLayout& layout = *_room.layout;
    if (!_room.known || canvasRect != _room.canvasRect || layout.AnchorMin != _room.anchorMin ||
        layout.AnchorMax != _room.anchorMax || layout.Pivot != _room.pivot ||
        layout.AnchoredPosition != _room.anchoredPosition || layout.SizeDelta != _room.sizeDelta) {
        _room.known = true;
        _room.canvasRect = canvasRect;
        _room.anchorMin = layout.AnchorMin;
        _room.anchorMax = layout.AnchorMax;
        _room.pivot = layout.Pivot;
        _room.anchoredPosition = layout.AnchoredPosition;
        _room.sizeDelta = layout.SizeDelta;
        _room.room = engine::ui::LayoutRoomOf(root);
    }
    return _room.room;
}

void GameHUDPanel::OnVisible(const std::shared_ptr<GameHUDPanelArgs>& args) {
    UIPanel<GameHUDPanelArgs>::OnVisible(args);
    LateUpdate();
    if (args) {
        ConnectCallbacks(*args);
    }
    if (_parts.settingsButton) {
        _argsConnections.Add(_parts.settingsButton->Clicked.Connect(
            engine::Delegate<void()>::Bind<&GameHUDPanel::OnSettingsClicked>(this)));
    }
}

void GameHUDPanel::OnSettingsClicked() {
    if (Args && Args->SettingsClickedCallback) {
        Args->SettingsClickedCallback();
    }
}

void GameHUDPanel::OnReady() {
    UIPanel<GameHUDPanelArgs>::OnReady();
    if (!Args) {
        return;
    }
    // Reads the shown counters once, so the panel starts from their present values and not from
    // the layout's placeholder texts.
    _parts.coinsPanel->SetAmount(Args->Coins->Value());
    _parts.woodPanel->SetAmount(Args->Wood->Value());
    ExperienceChangedCallback(0);
    ActiveDigToolTimeLeftChangedCallback(Args->ActiveDigToolTimeLeft->Value());
    _parts.fakeJoystickHighlight->SetActive(Args->IsHighlightJoystick->Value());
    // With the clock at 10.0 this stores 10.5.
    m_FpsNextPeriod = GetWorld().Time().time + fpsMeasurePeriod;
}

void GameHUDPanel::OnInvisible() {
    // The delegates hold plain pointers to this panel and its sub-panels. Once they are dropped, a
    // counter that changes while the panel is hidden no longer reaches them.
    _argsConnections.Clear();
    UIPanel<GameHUDPanelArgs>::OnInvisible();
}

void GameHUDPanel::ExperienceChangedCallback(int) {
    if (Args) {
        _parts.experiencePanel->UpdateExperience(Args->Level->Value(), Args->Experience->Value(),
                                                 Args->MaxExperience->Value());
    }
}

void GameHUDPanel::ActiveDigToolTimeLeftChangedCallback(int timeLeft) {
    // A time of 1 still shows the block and 0 hides it. The time is passed on in both cases.
    SetActiveIfChanged(_parts.toolSubPanel->GetGameObject(), timeLeft > 0);
    _parts.toolSubPanel->UpdateTime(timeLeft);
}

void GameHUDPanel::IsHighlightJoystickChangedCallback(bool state) {
    _parts.fakeJoystickHighlight->SetActive(state);
}

void GameHUDPanel::Update() {
    if (!Args) {
        return;
    }
    if (MenuKeyWentDown()) {
        OnSettingsClicked();
    }
    const engine::ui::Joystick::Reading stick = _parts.joystick->Read();
    SetActiveIfChanged(*_parts.fakeJoystick, !stick.pressed);
    if (stick.pressed && _parts.fakeJoystickHighlight->IsActiveSelf()) {
        // The tutorial hears that the player has found the joystick; the highlight goes off.
        Args->IsHighlightJoystick->SetValue(false);
    }
    if (Args->JoystickInputChangedCallback) {
        Args->JoystickInputChangedCallback(stick.direction);
    }
}

bool GameHUDPanel::MenuKeyWentDown() {
    const auto& input = GetWorld().Get<engine::InputState>();
    if (input.GetGamepadButtonDown(engine::GamepadButton::Start)) {
        return true;
    }
    if (!input.GetKeyDown(engine::Key::Escape)) {
        return false;
    }
    // Escape is the back key of every other panel: it opens the settings only with none of them
    // up. The navigator found the top panel before any panel played this frame, so the Escape that
    // closes one does not open the settings as well.
    auto* navigator = GetWorld().FindObjectOfType<engine::ui::FocusNavigator>();
    return navigator && navigator->ActiveScope() == this;
}

void GameHUDPanel::SetActiveIfChanged(engine::GameObject& object, bool active) {
    // Update calls this on each frame, so SetActive is kept for real changes of state.
    if (object.IsActiveSelf() != active) {
        object.SetActive(active);
    }
}

void GameHUDPanel::RemapReferences(const engine::CloneMap& map) {
    // The original's canvas and layout are not the copy's.
    _room = {};
    _parts.settingsButton = map.Map(_parts.settingsButton);
    _parts.experiencePanel = map.Map(_parts.experiencePanel);
    _parts.coinsPanel = map.Map(_parts.coinsPanel);
    _parts.woodPanel = map.Map(_parts.woodPanel);
    _parts.toolSubPanel = map.Map(_parts.toolSubPanel);
    _parts.joystick = map.Map(_parts.joystick);
    _parts.fakeJoystick = map.Map(_parts.fakeJoystick);
    _parts.fakeJoystickHighlight = map.Map(_parts.fakeJoystickHighlight);
    _parts.fpsText = map.Map(_parts.fpsText);
    _parts.adsTest = map.Map(_parts.adsTest);
    _parts.showTest = map.Map(_parts.showTest);
    _parts.showBanner = map.Map(_parts.showBanner);
    _parts.showInterstitial = map.Map(_parts.showInterstitial);
    _parts.showRewarded = map.Map(_parts.showRewarded);
}
