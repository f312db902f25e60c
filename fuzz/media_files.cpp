// Any bytes as a model or a sound file from another tool (a .vox file from an editor, a WAV file
// from ffmpeg or sox): the readers either refuse it with their message or give what the renderer
// and the mixer can use, a well-formed mesh within its triangle budget or samples within full scale.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "engine/render/VoxFile.h"
#include "engine/render/VoxelMesher.h"

namespace {

// Small enough that a hostile file is refused quickly; large enough for every shipped model.
constexpr std::size_t TriangleBudget = 20'000;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void Model(std::span<const std::uint8_t> bytes) {
    try {
        const engine::VoxFile file = engine::ReadVoxFile(bytes);
        for (const engine::VoxInstance& instance : file.instances) {
            Check(instance.model < file.models.size());
        }
        std::vector<std::size_t> leftOut;
        const engine::Mesh mesh = engine::MeshVoxFile(file, leftOut, TriangleBudget);
        Check(mesh.IsValid());
        Check(mesh.TriangleCount() <= TriangleBudget);
        for (std::size_t model : leftOut) {
            Check(model < file.models.size());
        }
    } catch (const engine::VoxFormatError&) {
    } catch (const engine::MeshTooLarge&) {
    }
}

void Sound(std::span<const unsigned char> bytes) {
    engine::WavSound sound;
    std::string error;
    const bool decoded = engine::DecodeWav(bytes, sound, error);
    float seconds = -1.0f;
    Check(engine::WavSeconds(bytes, seconds, error) == decoded);
    if (!decoded) {
        Check(!error.empty());
        return;
    }
    Check(sound.channels == 1 || sound.channels == 2);
    Check(sound.samples.size() % static_cast<std::size_t>(sound.channels) == 0);
    Check(seconds == sound.Seconds());
    for (float s : sound.samples) {
        Check(std::isfinite(s) && s >= -1.0f && s <= 1.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (size >= 4 && std::memcmp(data, "VOX ", 4) == 0) {
        Model(bytes);
    } else {
        Sound(bytes);
    }
    return 0;
}
