/*
 * Moves sound sources between an idle list and a busy list. Play takes an idle source, or creates
 * one, and records when its clip will be over; Update hands it back once that time has come, and
 * StopPlaying does so early. Both lists hold plain pointers to components on child objects, so
 * moving a source between them never creates or destroys it.
 */
#include "audio/AudioManager.h"

#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void AudioManager::Awake() {
    for (int i = 0; i < _poolSize; ++i) {
        _sourcesPool.push_back(&CreateSource());
    }
}

engine::AudioSource& AudioManager::CreateSource() {
    engine::GameObject& child = GetWorld().CreateObject("AudioSource", &GetGameObject());
    engine::AudioSource& source = child.AddComponent<engine::AudioSource>();
    // The source has no clip yet; Play starts it explicitly.
    source.PlayOnAwake = false;
    return source;
}

engine::AudioSource& AudioManager::TakeSource() {
    if (_sourcesPool.empty()) {
        return CreateSource();
    }
    // Taken from the front while ReturnSource adds at the back, so the source idle longest is used
    // first.
    engine::AudioSource* source = _sourcesPool.front();
    _sourcesPool.erase(_sourcesPool.begin());
    return *source;
}

void AudioManager::Play(std::string_view id, float volume, bool looped, float pan) {
    std::shared_ptr<engine::AudioClip> clip = _factory ? _factory->GetClip(id) : nullptr;
    if (!clip) {
        return;
    }
    engine::AudioSource& source = TakeSource();
    const engine::GameTime& time = GetWorld().Time();
    // The pending return lives with the busy entry, so a source stopped early and taken again is
    // never handed back by its earlier sound's end.
    float returnAt = looped ? std::numeric_limits<float>::infinity() : time.time + clip->Length();
    // A 2 second clip started at time 10 is due back at 12. A looped one is due at infinity, so
    // only StopPlaying frees it.
    _usedSources.push_back({&source, returnAt, time.frameCount});
    source.SetClip(std::move(clip));
    source.SetVolume(volume);
    source.VelocityUpdateMode = engine::AudioVelocityUpdateMode::Fixed;
    source.Loop = looped;
    source.Pan = pan;
    source.Play();
}

void AudioManager::Play(std::string_view id, Vec3 /*position*/, float volume, bool looped) {
    // Pan stays at its default of 0, the centre.
    Play(id, volume, looped);
}

void AudioManager::StopPlaying(std::string_view id) {
    // Entries keep the order they were started in, so the earliest matching sound is the one
    // stopped.
    for (std::size_t i = 0; i < _usedSources.size(); ++i) {
        const auto& clip = _usedSources[i].source->Clip();
        if (clip && clip->Name() == id) {
            _usedSources[i].source->Stop();
            ReturnSource(i);
            return;
        }
    }
}

void AudioManager::ReturnSource(std::size_t usedIndex) {
    // Copied out first, because the erase destroys the entry.
    engine::AudioSource* source = _usedSources[usedIndex].source;
    _usedSources.erase(_usedSources.begin() + static_cast<std::ptrdiff_t>(usedIndex));
    _sourcesPool.push_back(source);
}

void AudioManager::Update() {
    const engine::GameTime& time = GetWorld().Time();
    for (std::size_t i = 0; i < _usedSources.size();) {
        const UsedSource& used = _usedSources[i];
        // Like a wait of the clip's length: never in the frame the sound started.
        if (time.frameCount > used.playedInFrame && time.time >= used.returnAt) {
            ReturnSource(i);
        } else {
            // Advances only when nothing was erased; otherwise the next entry has already moved
            // into this index.
            ++i;
        }
    }
}
