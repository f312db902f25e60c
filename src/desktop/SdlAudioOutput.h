#pragma once

#include <SDL.h>
#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/VoiceMixer.h"
#include "engine/audio/VoiceSet.h"

namespace engine {

class World;

// The world's sounds on the machine's sound device, through SDL's own audio: once a frame Publish()
// hands what plays to the mixer, and SDL's audio thread mixes it. Without a device the game stays
// silent and plays on.
class SdlAudioOutput {
public:
    explicit SdlAudioOutput(World& world) : _world(world) {}
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // False (with the reason) when no device can be opened.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return _device != 0; }

    // After each step of the world: what plays now is what the device plays from its next buffer on.
    void Publish();
    // A paused output plays silence (the window is minimised or away).
    void SetPaused(bool paused);

    // Stereo frames the device has been given so far; none before Open.
    std::uint64_t FramesMixed() const { return _mixer ? _mixer->FramesMixed() : 0; }
    // The frame the device is playing now, as far as the program can tell: the buffer mixed last
    // plays from when it was handed over. A sound asked for now starts at FramesMixed(), this much
    // later.
    std::uint64_t PlayingFrame() const;
    int OutputRate() const { return _mixer ? _mixer->OutputRate() : 0; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    World& _world;
    SDL_AudioDeviceID _device = 0;
    std::unique_ptr<VoiceMixer> _mixer;
    VoiceSet _voices;
    bool _paused = false;
    int _bufferFrames = 0;
    // When the last buffer was handed over, in performance counter ticks.
    std::atomic<Uint64> _lastMixTime{0};
};

} // namespace engine
