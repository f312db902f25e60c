#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _length(0.0f), _sampleRate(sampleRate), _channels(channels),
      _samples(std::move(samples)) {
    if (_sampleRate > 0 && _channels > 0) {
        _length = static_cast<float>(_samples.size() / static_cast<std::size_t>(_channels)) /
                  static_cast<float>(_sampleRate);
    }
}

} // namespace engine
