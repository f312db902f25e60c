#include "audio/SoundClipLoader.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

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
        float seconds = 0.0f;
        if (engine::ReadSoundSeconds(path, seconds, error)) {
            clip = std::make_shared<engine::AudioClip>(std::move(name), seconds);
        }
    }
    if (!clip) {
        world.Get<engine::Log>().Error("Sound not loaded: " + error);
        return nullptr;
    }
    clip->Bus = bus;
    return clip;
}
