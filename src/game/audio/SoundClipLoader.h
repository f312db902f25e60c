#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {
class World;
}

// Reads one of the game's sound files (relative to the content folder) as a clip named `name`.
// Where the world plays sound the samples are decoded now, once; elsewhere only the length is
// read, which is all a silent game keeps time by, and only once a world: a later load of the scene
// reuses it. A file that cannot be read is logged and gives no clip: the game plays on without
// that sound.
std::shared_ptr<engine::AudioClip> LoadSoundClip(engine::World& world, std::string name,
                                                 const std::filesystem::path& file, engine::AudioBus bus);
