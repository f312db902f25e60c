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

// A voice new to the mixer starts at the beginning of its clip, not where game time has put it: the
// frame that started it has already advanced it, and the attack of a short effect is most of it.
void AudioMixer::Collect(VoiceSet& voices) {
    voices.count = 0;
    for (AudioSource* source : _sources) {
        if (!source->IsEnabled()) {
            continue;
        }
        const float sourceGain = Volume * source->Volume();
        if (source->_playing && source->_clip->HasSamples()) {
            if (source->_serial == 0) {
                source->_serial = ++_lastSerial;
            }
            const AudioClip& clip = *source->_clip;
            voices.Add({source->_serial, &source->_clip, &clip, sourceGain * BusVolume(clip.Bus), source->Pan,
                        source->Loop});
        }
        for (AudioSource::OneShot& shot : source->_oneShots) {
            if (shot.clip->HasSamples()) {
                if (shot.serial == 0) {
                    shot.serial = ++_lastSerial;
                }
                voices.Add({shot.serial, &shot.clip, shot.clip.get(),
                            sourceGain * shot.volume * BusVolume(shot.clip->Bus), source->Pan, false});
            }
        }
    }
}

} // namespace engine
