/*
 * Derives a sampled clip's length, dropping the samples if the rate or channel count is not
 * positive.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)), _length(0.0f), _sampleRate(sampleRate), _channels(channels),
      _samples(std::move(samples)) {
    if (_sampleRate > 0 && _channels > 0) {
        // 96,000 samples in 2 channels at 48,000 per second last 1 second.
        _length = static_cast<float>(Frames()) / static_cast<float>(_sampleRate);
    } else {
        _samples.clear();
    }
}

} // namespace engine
