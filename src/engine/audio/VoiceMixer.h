#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/VoiceSet.h"

namespace engine {

// Mixes what the game wants heard into interleaved stereo floats for a sound device. The game's
// thread hands over a whole VoiceSet once a frame (Submit); the device's thread mixes (Mix). A voice
// is known by its serial: a new one starts, a known one follows its new gain and pan, one no longer
// asked for fades out within the buffer. Clips are resampled to the output rate. Neither side
// allocates once the clips are known, and the lock between them is held for one mix at most.
//
// The voices meet on a master bus with a peak limiter: a sum that would pass `Ceiling` is turned
// down at once, just enough, and the gain comes back smoothly after it, so several loud effects at
// the same moment (a tree falling as a building opens and a chest pays out) never reach full scale
// and never clip. Below the ceiling the limiter leaves the mix exactly as it is.
class VoiceMixer {
public:
    // About -1 dBFS: room left for what the device and its converters do to a peak.
    static constexpr float Ceiling = 0.89f;
    // How long the limiter takes to give back most of what it took (a time constant, in seconds).
    static constexpr float ReleaseSeconds = 0.15f;

    explicit VoiceMixer(int outputRate);
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    int OutputRate() const { return _outputRate; }

    // Game thread. Also keeps every clip in `voices` alive until no voice of the mixer reads it.
    void Submit(const VoiceSet& voices);
    // Device thread: writes `frames` stereo frames to `out`.
    void Mix(float* out, int frames);
    // Frames written so far: the position of the next mixed frame in the output.
    std::uint64_t FramesMixed() const { return _framesMixed.load(std::memory_order_acquire); }
    // Voices the mixer is sounding or fading (for tests and diagnostics).
    std::size_t ActiveVoices();

private:
    struct Voice {
        std::uint64_t serial = 0;
        const AudioClip* clip = nullptr;
        double position = 0.0; // in frames of the clip
        float gain = 0.0f;     // at the start of the next buffer
        float targetGain = 0.0f;
        float pan = 0.0f;
        bool loop = false;
        // Played to its end while still asked for: it must not start again.
        bool finished = false;
        // No longer asked for: it fades out in the next buffer and goes.
        bool leaving = false;
    };
    static constexpr std::size_t MaxVoices = 2 * VoiceSet::Capacity;

    void ApplyPending();
    Voice* FindVoice(std::uint64_t serial);
    void StartVoice(const VoiceRequest& request);
    // Adds the voice into `out`; false once it has nothing more to play.
    bool MixVoice(Voice& voice, float* out, int frames) const;
    void KeepClipsAlive(const VoiceSet& voices);
    bool IsClipInUse(const AudioClip* clip, const VoiceSet& voices) const;
    void Limit(float* out, int frames);

    const int _outputRate;
    std::mutex _lock;
    VoiceSet _pending;
    bool _hasPending = false;
    std::array<Voice, MaxVoices> _voices{};
    std::size_t _voiceCount = 0;
    std::vector<std::shared_ptr<AudioClip>> _keepAlive;
    std::atomic<std::uint64_t> _framesMixed{0};
    // The limiter's gain now (1 while nothing is loud) and how much of its distance from 1 is left
    // after each frame of release.
    float _limiterGain = 1.0f;
    float _releaseKeep = 0.0f;
};

} // namespace engine
