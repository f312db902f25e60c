#pragma once

#include <span>
#include <vector>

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
    // Master volume, 0 to 1, applied by the backend.
    float Volume = 1.0f;

    void Advance(float deltaTime);

protected:
    void Update() override;

private:
    friend class AudioSource;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    std::vector<AudioSource*> _sources;
};

} // namespace engine
