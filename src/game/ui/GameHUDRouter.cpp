/*
 * Connects the HUD panel to the game's models: Navigate hands it pointers to live values and two
 * callbacks, and the callbacks bring the joystick and the settings request back to the context.
 */
#include "ui/GameHUDRouter.h"

#include <memory>

#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/GameTutorialModel.h"
#include "ui/GameHUDPanel.h"
#include "ui/SettingsRouter.h"
#include "ui/UIManager.h"
#include "world/ResourceKind.h"

void GameHUDRouter::Navigate() {
    UIManager* ui = Context.GetUIManager();
    if (!ui) {
        return;
    }
    GamePlayerModel& player = *Context.PlayerModel;
    auto args = std::make_shared<GameHUDPanelArgs>();
    args->Level = &player.Level;
    args->Experience = &player.Experience;
    args->MaxExperience = &player.MaxExperience;
    // The panel keeps these addresses, so the models must stay in place for as long as it uses the
    // arguments.
    args->Coins = &player.GetResource(ResourceKind::Coins).Amount;
    args->Wood = &player.GetResource(ResourceKind::Wood).Amount;
    args->ActiveDigToolTimeLeft = &player.ActiveDigToolTimeLeft;
    args->JoystickInputChangedCallback =
        engine::Delegate<void(Vec2)>::Bind<&GameHUDRouter::JoystickInputChangedCallback>(this);
    args->IsHighlightJoystick = &Context.TutorialModel->IsHighlightJoystick;
    args->SettingsClickedCallback =
        engine::Delegate<void()>::Bind<&GameHUDRouter::SettingsClickedCallback>(this);
    ui->ShowPanel<GameHUDPanel>(std::move(args));
}

void GameHUDRouter::Close() {
    if (UIManager* ui = Context.GetUIManager()) {
        ui->ClosePanel<GameHUDPanel>();
    }
}

// Reached by a click on the gear and by the menu keys alike.
void GameHUDRouter::SettingsClickedCallback() {
    Context.SettingsRouter->Navigate();
}

// The panel calls this in each Update while it has arguments, touched or not, so an idle stick
// overwrites the last direction too.
void GameHUDRouter::JoystickInputChangedCallback(Vec2 input) {
    Context.PlayerModel->Input = input;
}
