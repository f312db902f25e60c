#include "audio/SoundClipLoader.h"

#include <string>
#include <unordered_map>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace {

// The lengths a silent world has read, by file: every load of the game scene (a fresh game after a
// reset, each input of a fuzz run) asks for the same files, and a file's length does not change
// while the game runs. Only lengths that were read are kept: a file that failed is tried again,
// and says so again.
struct SoundLengths {
    std::unordered_map<std::string, float> seconds;
};

} // namespace

std::shared_ptr<engine::AudioClip> LoadSoundClip(engine::World& world, std::string name,
                                                 const std::filesystem::path& file, engine::AudioBus bus) {
    const std::filesystem::path path = world.Get<engine::Platform>().ContentDirectory() / file;
    std::string error;
    std::shared_ptr<engine::AudioClip> clip;
    if (world.Get<engine::AudioMixer>().HasOutput) {
        engine::WavSound sound;
        if (engine::ReadSoundFile(path, sound, error)) {
            clip = std::make_shared<engine::AudioClip>(std::move(name), sound.sampleRate, sound.channels,
                                                       std::move(sound.samples));
        }
    } else {
        auto& known = world.Get<SoundLengths>().seconds;
        auto found = known.find(path.string());
        float seconds = 0.0f;
        if (found == known.end() && engine::ReadSoundSeconds(path, seconds, error)) {
            found = known.emplace(path.string(), seconds).first;
        }
        if (found != known.end()) {
            clip = std::make_shared<engine::AudioClip>(std::move(name), found->second);
        }
    }
    if (!clip) {
        world.Get<engine::Log>().Error("Sound not loaded: " + error);
        return nullptr;
    }
    clip->Bus = bus;
    return clip;
}
