/*
 * Holds two water objects as looks that are switched separately. Nothing here keeps them
 * exclusive, so a caller that turns one on has to turn the other off. A look that was not set
 * reads as disabled and ignores being switched.
 */
#pragma once

#include "scene/GameTags.h"
#include "scene/SceneEntry.h"

// The sea around the islands, in a cheap and a default look; the quality settings pick one.
class WaterSceneEntry : public SceneEntry {
public:
    std::string_view Tag() const override { return GameTags::Water; }

    // Keeps plain pointers and does not own the objects; either may be null.
    void SetLooks(engine::GameObject* lowQuality, engine::GameObject* defaultQuality) {
        _lowQualityWater = lowQuality;
        _defaultQualityWater = defaultQuality;
    }

    bool IsLowQualityWaterEnabled() const { return _lowQualityWater && _lowQualityWater->IsActiveSelf(); }
    void SetIsLowQualityWaterEnabled(bool enabled) {
        if (_lowQualityWater) {
            _lowQualityWater->SetActive(enabled);
        }
    }
    bool IsDefaultQualityWaterEnabled() const {
        return _defaultQualityWater && _defaultQualityWater->IsActiveSelf();
    }
    void SetIsDefaultQualityWaterEnabled(bool enabled) {
        if (_defaultQualityWater) {
            _defaultQualityWater->SetActive(enabled);
        }
    }

private:
    engine::GameObject* _lowQualityWater = nullptr;
    engine::GameObject* _defaultQualityWater = nullptr;
};
