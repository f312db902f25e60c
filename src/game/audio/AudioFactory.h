#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

// The game's sound clips, found by id (a clip's id is its name). Look-ups are cached by id.
class AudioFactory {
public:
    AudioFactory() = default;
    explicit AudioFactory(std::vector<std::shared_ptr<engine::AudioClip>> clips) : _clips(std::move(clips)) {}

    void AddClip(std::shared_ptr<engine::AudioClip> clip) { _clips.push_back(std::move(clip)); }
    const std::vector<std::shared_ptr<engine::AudioClip>>& Clips() const { return _clips; }

    // The first clip named `id`, or nullptr; a miss is not remembered.
    std::shared_ptr<engine::AudioClip> GetClip(std::string_view id);

private:
    std::vector<std::shared_ptr<engine::AudioClip>> _clips;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> _cachedClips;
};
