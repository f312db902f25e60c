#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound that should be heard now: which playing of which clip, how loud and where.
struct VoiceRequest {
    std::uint64_t serial = 0;
    // The owner's reference, so the mixer can keep the clip alive while it still plays it; read on
    // the game's thread only.
    const std::shared_ptr<AudioClip>* clipOwner = nullptr;
    const AudioClip* clip = nullptr;
    float gain = 1.0f;
    float pan = 0.0f;
    bool loop = false;
};

// Everything that should be heard, as the game saw it at the end of a frame. Its size is fixed so
// that handing it over allocates nothing; what does not fit is not heard.
struct VoiceSet {
    static constexpr std::size_t Capacity = 48;

    std::array<VoiceRequest, Capacity> voices{};
    std::size_t count = 0;

    bool Add(const VoiceRequest& voice) {
        if (count == Capacity) {
            return false;
        }
        voices[count++] = voice;
        return true;
    }
};

} // namespace engine
