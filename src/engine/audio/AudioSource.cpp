/*
 * Keeps the playback clock of a sound source: whether its clip runs, how far it has got and which
 * one-shots still sound. Enabling registers the source with its world's AudioMixer, whose update
 * then drives Advance; disabling or destroying it takes it out again. No samples are touched here:
 * AudioMixer::Collect reads this state and turns it into voice requests.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// Copies the settings and shares the clip; playback state, one-shots and registration keep their
// defaults, so a copy begins silent and in no mixer.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), Loop(other.Loop), Pan(other.Pan), PlayOnAwake(other.PlayOnAwake),
      VelocityUpdateMode(other.VelocityUpdateMode), _clip(other._clip), _volume(other._volume) {}

AudioSource::~AudioSource() {
    LeaveMixer();
}

void AudioSource::LeaveMixer() {
    if (_registeredIn) {
        if (AudioMixer* mixer = _registeredIn->Find<AudioMixer>()) {
            mixer->Remove(*this);
        }
        _registeredIn = nullptr;
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip != _clip) {
        _playing = false;
        _time = 0.0f;
    }
    _clip = std::move(clip);
}

void AudioSource::Play() {
    _time = 0.0f;
    // With serial 0 the next Collect assigns a fresh one, so a restart becomes a new voice instead
    // of continuing the old.
    _serial = 0;
    _playing = static_cast<bool>(_clip);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    // Advance and Collect dereference stored clips unchecked, so a null one must not get in.
    if (clip && clip->Length() > 0.0f) {
        _oneShots.push_back({std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f), 0.0f, 0});
    }
}

void AudioSource::Stop() {
    _playing = false;
    _time = 0.0f;
    _oneShots.clear();
}

void AudioSource::SetTime(float seconds) {
    float length = _clip ? _clip->Length() : 0.0f;
    _time = std::clamp(seconds, 0.0f, length);
}

void AudioSource::Advance(float deltaTime) {
    if (_playing) {
        const float length = _clip->Length();
        _time += deltaTime;
        if (_time >= length) {
            if (Loop && length > 0.0f) {
                // Keeps the overshoot: a 2 s clip that reaches 2.25 s goes on at 0.25 s.
                _time = std::fmod(_time, length);
            } else {
                _playing = false;
                _time = 0.0f;
            }
        }
    }
    for (OneShot& shot : _oneShots) {
        shot.time += deltaTime;
    }
    std::erase_if(_oneShots, [](const OneShot& shot) { return shot.time >= shot.clip->Length(); });
}

void AudioSource::OnEnable() {
    if (!_registeredIn) {
        _registeredIn = &GetWorld();
        _registeredIn->Get<AudioMixer>().Add(*this);
    }
    if (PlayOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    LeaveMixer();
    // A source that goes inactive falls silent, as a disabled player stops.
    _playing = false;
    _oneShots.clear();
}

} // namespace engine
