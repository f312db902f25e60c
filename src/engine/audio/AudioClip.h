#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Which volume control a clip answers to: music has a slider of its own.
enum class AudioBus { Effects, Music };

// A named sound with a length in seconds. Sample data is optional: headless playback only keeps
// time, a desktop backend mixes the samples (interleaved, -1 to 1, `channels` per frame).
class AudioClip {
public:
    AudioClip(std::string name, float length) : _name(std::move(name)), _length(length < 0 ? 0 : length) {}
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    const std::vector<float>& Samples() const { return _samples; }
    bool HasSamples() const { return !_samples.empty(); }
    std::size_t Frames() const {
        return _channels > 0 ? _samples.size() / static_cast<std::size_t>(_channels) : 0;
    }

    AudioBus Bus = AudioBus::Effects;

private:
    std::string _name;
    float _length;
    int _sampleRate = 0;
    int _channels = 0;
    std::vector<float> _samples;
};

} // namespace engine
