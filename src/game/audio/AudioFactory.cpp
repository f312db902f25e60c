/*
 * Scans the clip list on the first request for an id and answers later ones from the map.
 */
#include "audio/AudioFactory.h"

#include <algorithm>

std::shared_ptr<engine::AudioClip> AudioFactory::GetClip(std::string_view id) {
    if (auto cached = _cachedClips.find(id); cached != _cachedClips.end()) {
        return cached->second;
    }
    // Null entries in the list are skipped, not dereferenced.
    auto found = std::find_if(_clips.begin(), _clips.end(),
                              [id](const auto& clip) { return clip && clip->Name() == id; });
    if (found == _clips.end()) {
        return nullptr;
    }
    _cachedClips.emplace(std::string(id), *found);
    return *found;
}
