#pragma once

#include "core/Vec.h"
#include "ui/UIRouterBase.h"

class GameContext;

// Opens the HUD when the game starts and closes it when the game context goes. It hands the
// panel the player's and the tutorial's live values and stores the joystick in the player model.
class GameHUDRouter : public UIRouterBase<GameContext> {
public:
    explicit GameHUDRouter(GameContext& context) : UIRouterBase<GameContext>(context) {}

    void Navigate() override;
    void Close() override;

    // The joystick's direction of this frame becomes the player's input.
    void JoystickInputChangedCallback(Vec2 input);
    void SettingsClickedCallback();
};
