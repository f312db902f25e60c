#pragma once

#include <span>
#include <vector>

#include "engine/audio/VoiceSet.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSource;
class World;

// Keeps the world's enabled sound sources and moves their playback on once per frame in game
// time. Headless it only keeps time; a desktop backend reads Sources() to mix what plays. It is the
// world's service (world.Get<AudioMixer>()) and lives on a persistent object of its own, made on
// first use.
class AudioMixer : public Behaviour {
public:
    static constexpr const char* ServiceObjectName = "[Audio]";

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    ~AudioMixer() override;

    std::span<AudioSource* const> Sources() const { return _sources; }
    // Master volume and the two controls a player has, each 0 to 1; a sound is heard at the
    // product of the master, its clip's bus and its own volume.
    float Volume = 1.0f;
    float EffectsVolume = 1.0f;
    float MusicVolume = 1.0f;
    float BusVolume(AudioBus bus) const { return bus == AudioBus::Music ? MusicVolume : EffectsVolume; }

    // Set by a backend that plays sound: only then are clips worth decoding.
    bool HasOutput = false;

    void Advance(float deltaTime);
    // Writes every sound playing now with its samples to `voices`, naming new ones with a serial.
    void Collect(VoiceSet& voices);

protected:
    void Update() override;

private:
    friend class AudioSource;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    std::vector<AudioSource*> _sources;
    std::uint64_t _lastSerial = 0;
};

} // namespace engine
