#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct MixerEntry {
    const World* world;
    AudioMixer* mixer;
};

std::vector<MixerEntry>& LiveMixers() {
    static std::vector<MixerEntry> mixers;
    return mixers;
}

} // namespace

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() {
    std::erase_if(LiveMixers(), [this](const MixerEntry& entry) { return entry.mixer == this; });
    for (AudioSource* source : _sources) {
        source->_registeredIn = nullptr;
    }
}

AudioMixer* AudioMixer::Find(const World& world) {
    for (const MixerEntry& entry : LiveMixers()) {
        if (entry.world == &world) {
            return entry.mixer;
        }
    }
    return nullptr;
}

AudioMixer& AudioMixer::Of(World& world) {
    if (AudioMixer* existing = Find(world)) {
        return *existing;
    }
    GameObject& object = world.CreateObject("[Audio]");
    world.DontDestroyOnLoad(object);
    AudioMixer& mixer = object.AddComponent<AudioMixer>();
    LiveMixers().push_back({&world, &mixer});
    return mixer;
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
