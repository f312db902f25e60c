#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class AudioVelocityUpdateMode { Auto, Fixed, Dynamic };

// Plays one clip at a time on a scene object, plus any number of one-shot clips over it. The
// world's AudioMixer advances playback in game time while the source is active and enabled.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A different clip stops what the source was playing (one-shots play on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Loop = false;
    // Where the sound sits between the left (-1) and the right (1) speaker.
    float Pan = 0.0f;
    // Start playing as soon as the source is enabled.
    bool PlayOnAwake = false;
    AudioVelocityUpdateMode VelocityUpdateMode = AudioVelocityUpdateMode::Auto;

    // Starts the clip from its beginning (restarts it when playing). Without a clip nothing plays.
    void Play();
    // Plays `clip` once over whatever plays, at Volume × volumeScale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    // Whether the clip or a one-shot is playing.
    bool IsPlaying() const { return _playing || !_oneShots.empty(); }
    // Seconds into the clip.
    float Time() const { return _time; }
    void SetTime(float seconds);

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volume;
        float time;
        // Tells one playing of a clip from the next to whoever mixes it; 0 until the mixer names it.
        std::uint64_t serial = 0;
    };
    const std::vector<OneShot>& OneShots() const { return _oneShots; }

    // Tells this playing of the clip from the next (0 until the mixer names it).
    std::uint64_t PlaySerial() const { return _serial; }

    // Moves playback on by `deltaTime` seconds; a clip that reaches its end loops or stops.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    void LeaveMixer();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _playing = false;
    float _time = 0.0f;
    std::vector<OneShot> _oneShots;
    std::uint64_t _serial = 0;
    World* _registeredIn = nullptr;
};

} // namespace engine
