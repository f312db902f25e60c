#include "desktop/SdlAudioOutput.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr int DeviceRate = 48000;
// About 11 ms a buffer: short enough that a sound starts within the frame that asked for it, long
// enough that a busy frame does not starve the device.
constexpr Uint16 BufferFrames = 512;

} // namespace

SdlAudioOutput::~SdlAudioOutput() {
    Close();
}

bool SdlAudioOutput::Open(std::string& error) {
    if (_device != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = DeviceRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = BufferFrames;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always writes
    // the one format it knows.
    _mixer = std::make_unique<VoiceMixer>(DeviceRate);
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        _mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _bufferFrames = obtained.samples;
    _world.Get<AudioMixer>().HasOutput = true;
    SDL_PauseAudioDevice(_device, _paused ? 1 : 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (_device == 0) {
        return;
    }
    // Stops the callback before the mixer it reads goes.
    SDL_CloseAudioDevice(_device);
    _device = 0;
    _mixer.reset();
    _world.Get<AudioMixer>().HasOutput = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Publish() {
    if (!_mixer) {
        return;
    }
    _world.Get<AudioMixer>().Collect(_voices);
    _mixer->Submit(_voices);
}

void SdlAudioOutput::SetPaused(bool paused) {
    _paused = paused;
    if (_device != 0) {
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
    }
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    output._mixer->Mix(reinterpret_cast<float*>(stream), frames);
    output._lastMixTime.store(SDL_GetPerformanceCounter(), std::memory_order_release);
}

std::uint64_t SdlAudioOutput::PlayingFrame() const {
    const std::uint64_t mixed = FramesMixed();
    const Uint64 handedOver = _lastMixTime.load(std::memory_order_acquire);
    if (!_mixer || handedOver == 0 || mixed < static_cast<std::uint64_t>(_bufferFrames)) {
        return 0;
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - handedOver) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const auto played = static_cast<std::uint64_t>(
        std::clamp(seconds * OutputRate(), 0.0, static_cast<double>(_bufferFrames)));
    return mixed - static_cast<std::uint64_t>(_bufferFrames) + played;
}

} // namespace engine
