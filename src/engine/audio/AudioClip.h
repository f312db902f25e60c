#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A named sound with a length in seconds. Sample data is optional: headless playback only keeps
// time, a desktop backend mixes the samples (interleaved 16-bit, `channels` per frame).
class AudioClip {
public:
    AudioClip(std::string name, float length) : _name(std::move(name)), _length(length < 0 ? 0 : length) {}
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    bool HasSamples() const { return !_samples.empty(); }

private:
    std::string _name;
    float _length;
    int _sampleRate = 0;
    int _channels = 0;
    std::vector<std::int16_t> _samples;
};

} // namespace engine
