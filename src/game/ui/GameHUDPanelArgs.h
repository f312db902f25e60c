#pragma once

#include "core/ReactiveProperty.h"
#include "core/Vec.h"
#include "engine/core/Delegate.h"
#include "ui/UIPanelArgs.h"

// What the HUD shows, as references to the live values (never copies), and where it sends the
// joystick.
class GameHUDPanelArgs : public UIPanelArgs {
public:
    IntReactiveProperty* Level = nullptr;
    IntReactiveProperty* Experience = nullptr;
    // Experience needed for the next level.
    IntReactiveProperty* MaxExperience = nullptr;
    IntReactiveProperty* Coins = nullptr;
    IntReactiveProperty* Wood = nullptr;
    // Whole seconds left on a timed axe; 0 when none.
    IntReactiveProperty* ActiveDigToolTimeLeft = nullptr;
    engine::Delegate<void(Vec2)> JoystickInputChangedCallback;
    BoolReactiveProperty* IsHighlightJoystick = nullptr;
    // The gear: opens the settings.
    engine::Delegate<void()> SettingsClickedCallback;
};
