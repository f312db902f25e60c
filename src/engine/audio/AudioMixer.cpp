#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() {
    for (AudioSource* source : _sources) {
        source->_registeredIn = nullptr;
    }
}

void AudioMixer::Add(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) {
        _sources.push_back(&source);
    }
}

void AudioMixer::Remove(AudioSource& source) {
    std::erase(_sources, &source);
}

void AudioMixer::Update() {
    Advance(GetWorld().Time().deltaTime);
}

void AudioMixer::Advance(float deltaTime) {
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        _sources[i]->Advance(deltaTime);
    }
}

} // namespace engine
