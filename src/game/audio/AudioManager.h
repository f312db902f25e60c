#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/AudioFactory.h"
#include "core/Vec.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

// The scene's sound player (found by the tag "AudioManager"): a pool of sound sources, each on a
// child object "AudioSource", that plays the factory's clips by id and takes a source back when
// its clip has played to the end. The pool grows when every source is busy and never shrinks.
class AudioManager : public engine::Behaviour {
public:
    static constexpr int DefaultPoolSize = 10;

    AudioManager() = default;
    explicit AudioManager(std::shared_ptr<AudioFactory> factory, int poolSize = DefaultPoolSize)
        : _factory(std::move(factory)), _poolSize(poolSize) {}
    // A clone takes the settings; its pool is made when it awakes.
    AudioManager(const AudioManager& other)
        : Behaviour(other), _factory(other._factory), _poolSize(other._poolSize) {}

    // An unknown id plays nothing and takes no source. `pan` places the sound from the left (-1)
    // to the right (1) speaker.
    void Play(std::string_view id, float volume = 1.0f, bool looped = false, float pan = 0.0f);
    // `position` is accepted and not used: where a sound sits is for its caller to say by `pan`.
    void Play(std::string_view id, Vec3 position, float volume = 1.0f, bool looped = false);
    // Stops the first busy source playing the clip `id` and returns it to the pool; nothing when
    // none plays it.
    void StopPlaying(std::string_view id);

    const std::vector<engine::AudioSource*>& IdleSources() const { return _sourcesPool; }
    std::size_t BusySourceCount() const { return _usedSources.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // A busy source and when its one-shot clip ends (never, for a looped one).
    struct UsedSource {
        engine::AudioSource* source;
        float returnAt;
        long playedInFrame;
    };

    engine::AudioSource& CreateSource();
    engine::AudioSource& TakeSource();
    void ReturnSource(std::size_t usedIndex);

    std::shared_ptr<AudioFactory> _factory;
    int _poolSize = DefaultPoolSize;
    std::vector<engine::AudioSource*> _sourcesPool;
    std::vector<UsedSource> _usedSources;
};
