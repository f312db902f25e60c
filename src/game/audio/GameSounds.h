#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Vec.h"
#include "engine/core/CallbackList.h"
#include "engine/core/ConnectionSet.h"

class GameContext;
class AudioManager;
class UpgradeModel;

// Which of the game's clips goes with which moment of play. Sounds of the world (a hit, a coin, a
// payment) are heard on the same moments as the haptic tick and, like it, only while the game is
// played: the first frame and a paused game make none. They sit left or right by where they happen
// on screen and fade with distance. Sounds of the interface (buttons, panels) and a level-up are
// heard in any state, and so is an upgrade obtained. The sea and the music loop from the start of the game.
class GameSounds {
public:
    // Loudness falls from full within this many metres of the point the camera looks at...
    static constexpr float NearDistance = 8.0f;
    // ...to nothing at this many.
    static constexpr float FarDistance = 28.0f;
    // A sound this many metres to the side sits fully to that side (never hard: both ears hear).
    static constexpr float PanWidth = 12.0f;
    static constexpr float MaxPan = 0.7f;
    static constexpr float AmbientVolume = 0.6f;
    static constexpr float MusicVolume = 0.5f;

    explicit GameSounds(GameContext& context) : _context(context) {}

    // Starts the loops and listens to the buttons, the player's level and the upgrades obtained.
    void Start();
    // Listens to the panels as they are shown and closed, by name: the HUD is silent, an offer has
    // a sound of its own, every other panel the panel sounds. Until Stop.
    void FollowPanels(engine::CallbackList<const std::string&>& shown,
                      engine::CallbackList<const std::string&>& closed, std::string hudPanel,
                      std::string offerPanel);
    // Ends what Start began.
    void Stop();
    // Once a frame, after the game's commands: a panel that closed and did not reopen in the same
    // frame is heard closing.
    void EndFrame();

    // A sound of the world at `position`; nothing unless the game is being played.
    void PlayAt(std::string_view id, Vec3 position, float volume = 1.0f);
    // A sound of the interface.
    void Play(std::string_view id, float volume = 1.0f);

    // How loud and where a sound at `position` is heard from `listener` (the point the camera
    // looks at): gain 0 to 1, pan -MaxPan to MaxPan.
    struct Placement {
        float gain;
        float pan;
    };
    static Placement PlaceRelativeTo(Vec3 listener, Vec3 position);

private:
    AudioManager* Manager() const;
    Vec3 Listener() const;
    void OnPanelShown(const std::string& panel);
    void OnPanelClosed(const std::string& panel);
    void OnButtonClicked();
    void OnLevelChanged(int level);
    void OnUpgradeObtained(const UpgradeModel& upgrade, bool paid);
    // One clip is heard at most once a frame, however many things made it (drop picked up together).
    bool FirstThisFrame(std::string_view id);

    GameContext& _context;
    engine::ConnectionSet _connections;
    std::string _closedPanel;
    std::string _hudPanel;
    std::string _offerPanel;
    int _level = 0;
    struct LastPlayed {
        std::string_view id;
        long frame = -1;
    };
    std::array<LastPlayed, 16> _lastPlayed{};
};
