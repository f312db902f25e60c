#pragma once

#include <memory>

#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressModels.h"

// Fresh models filled from the bytes of a progress file, or null when the game would refuse it.
inline std::unique_ptr<GameProgressModels> LoadProgress(ConstByteSpan bytes) {
    auto models = std::make_unique<GameProgressModels>();
    try {
        models->Container().Deserialize(bytes, 0);
    } catch (const ProgressRecordError&) {
        return nullptr;
    }
    return models;
}
