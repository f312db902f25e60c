/*
 * Turns game events into sounds played through the scene's audio manager. Start begins the two
 * loops and subscribes to button, upgrade and level events, FollowPanels adds panel events, and
 * Stop drops all those connections and ends the loops. One-shot sounds pass a filter that lets a
 * clip start once per frame, and positioned ones also get volume and pan from their place relative
 * to the camera's focus. Closing sounds wait for EndFrame, which has to run after the frame's
 * panel events.
 */
#include "audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/AudioManager.h"
#include "audio/GameSoundIds.h"
#include "avatar/VirtualCameraController.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"

void GameSounds::Start() {
    if (AudioManager* manager = Manager()) {
        manager->Play(GameSoundIds::AmbientLoop, AmbientVolume, true);
        manager->Play(GameSoundIds::MusicLoop, MusicVolume, true);
    }
    if (engine::ui::Canvas* canvas = _context.GetUICanvas()) {
        _connections.Add(canvas->ButtonClicked.Connect(
            engine::Delegate<void()>::Bind<&GameSounds::OnButtonClicked>(this)));
    }
    // Bought or granted for a video: heard once the level is the player's, never for a refused buy.
    _connections.Add(_context.Events.UpgradeObtained.Connect(
        engine::Delegate<void(const UpgradeModel&, bool)>::Bind<&GameSounds::OnUpgradeObtained>(this)));
    if (_context.PlayerModel) {
        // Taken as the baseline, so only a rise above the level held at this moment counts as a
        // level-up.
        _level = _context.PlayerModel->Level.Value();
        _connections.Add(_context.PlayerModel->Level.Connect(
            engine::Delegate<void(int)>::Bind<&GameSounds::OnLevelChanged>(this)));
    }
}

void GameSounds::FollowPanels(engine::CallbackList<const std::string&>& shown,
                              engine::CallbackList<const std::string&>& closed, std::string hudPanel,
                              std::string offerPanel) {
    _hudPanel = std::move(hudPanel);
    _offerPanel = std::move(offerPanel);
    _connections.Add(
        shown.Connect(engine::Delegate<void(const std::string&)>::Bind<&GameSounds::OnPanelShown>(this)));
    _connections.Add(
        closed.Connect(engine::Delegate<void(const std::string&)>::Bind<&GameSounds::OnPanelClosed>(this)));
}

void GameSounds::Stop() {
    _connections.Clear();
    if (AudioManager* manager = Manager()) {
        manager->StopPlaying(GameSoundIds::AmbientLoop);
        manager->StopPlaying(GameSoundIds::MusicLoop);
    }
}

void GameSounds::EndFrame() {
    if (!_closedPanel.empty()) {
        _closedPanel.clear();
        Play(GameSoundIds::PanelClose);
    }
}

AudioManager* GameSounds::Manager() const {
    return _context.GetAudioManager();
}

// Checks and records in one step: a true result marks the clip as played this frame, so call it
// only when the sound will really start.
bool GameSounds::FirstThisFrame(std::string_view id) {
    const long frame = _context.GetWorld().Time().frameCount;
    // Entries fill from the front, so the search ends at the clip's own entry or at the first free
    // one.
    auto entry = std::find_if(_lastPlayed.begin(), _lastPlayed.end(),
                              [id](const LastPlayed& last) { return last.id == id || last.id.empty(); });
    if (entry == _lastPlayed.end()) {
        return true; // more clips than the table holds: never held back
    }
    if (entry->id == id && entry->frame == frame) {
        return false;
    }
    *entry = {id, frame};
    return true;
}

void GameSounds::Play(std::string_view id, float volume) {
    AudioManager* manager = Manager();
    if (manager && FirstThisFrame(id)) {
        manager->Play(id, volume);
    }
}

void GameSounds::PlayAt(std::string_view id, Vec3 position, float volume) {
    AudioManager* manager = Manager();
    if (!manager || _context.State != GameState::Playing) {
        return;
    }
    const Placement placement = PlaceRelativeTo(Listener(), position);
    // Gain is tested first so that a sound out of earshot does not use up the clip's one start in
    // this frame.
    if (placement.gain > 0.0f && FirstThisFrame(id)) {
        manager->Play(id, volume * placement.gain, false, placement.pan);
    }
}

GameSounds::Placement GameSounds::PlaceRelativeTo(Vec3 listener, Vec3 position) {
    const float dx = position.x - listener.x;
    const float dz = position.z - listener.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // Full volume up to NearDistance, silence from FarDistance on, linear between: halfway gives
    // 0.5.
    const float gain =
        std::clamp(1.0f - (distance - NearDistance) / (FarDistance - NearDistance), 0.0f, 1.0f);
    // The camera looks along +z and never turns about the vertical, so x runs left to right on
    // screen.
    return {gain, std::clamp(dx / PanWidth, -MaxPan, MaxPan)};
}

Vec3 GameSounds::Listener() const {
    Vec3 listener = _context.PlayerModel ? _context.PlayerModel->Position : Vec3{};
    // Taking the initial offset off the camera's position gives the ground point it is centred on,
    // which can differ from the player's. Height is left alone because placement uses only x and
    // z.
    if (const VirtualCameraController* camera = _context.VirtualCamera()) {
        const Vec3 rig = camera->Position();
        listener.x = rig.x - camera->InitialOffset.x;
        listener.z = rig.z - camera->InitialOffset.z;
    }
    return listener;
}

void GameSounds::OnPanelShown(const std::string& panel) {
    if (panel == _closedPanel) {
        // Closed and shown again in one frame: the same panel refreshed, not a new one.
        _closedPanel.clear();
        return;
    }
    if (panel == _hudPanel) {
        return;
    }
    Play(panel == _offerPanel ? GameSoundIds::OfferShown : GameSoundIds::PanelOpen);
}

void GameSounds::OnPanelClosed(const std::string& panel) {
    if (panel != _hudPanel) {
        // Held back until EndFrame, since the same panel may be shown again this frame. Several
        // closings in one frame leave one name and make one sound.
        _closedPanel = panel;
    }
}

void GameSounds::OnUpgradeObtained(const UpgradeModel& /*upgrade*/, bool /*paid*/) {
    Play(GameSoundIds::UpgradeBought);
}

void GameSounds::OnButtonClicked() {
    Play(GameSoundIds::ButtonClick);
}

void GameSounds::OnLevelChanged(int level) {
    // Changes during Init are silent but still recorded: going from 1 to 5 there plays nothing,
    // and reaching 6 in play sounds once.
    if (level > _level && _context.State != GameState::Init) {
        Play(GameSoundIds::LevelUp);
    }
    _level = level;
}
