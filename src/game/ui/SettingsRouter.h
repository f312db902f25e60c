#pragma once

#include "settings/QualityChoice.h"
#include "ui/UIRouterBase.h"

class GameContext;

// Opens the settings from the HUD's gear with the game paused, as an offer pauses it, and carries
// out what the player changes there: each change is applied at once and kept in the preferences.
class SettingsRouter : public UIRouterBase<GameContext> {
public:
    explicit SettingsRouter(GameContext& context) : UIRouterBase<GameContext>(context) {}

    void Navigate() override;
    void Close() override;
    bool IsOpen() const { return _isOpen; }

    void SoundVolumeChanged(float volume);
    void MusicVolumeChanged(float volume);
    void VibrationToggled();
    void QualityChosen(QualityChoice quality);
    void FullscreenToggled();
    void UiScaleChosen(int percent);
    void ReducedMotionToggled();
    void ResetProgressConfirmed();
    void CloseClicked();

private:
    // Applies the settings model and writes it to the preference store; `flush` also writes the
    // store to disk (a dragged slider waits for the screen to close).
    void ApplyAndKeep(bool flush);

    bool _isOpen = false;
    // Whether opening the screen paused the game, so closing it resumes only what it paused.
    bool _pausedGame = false;
};
