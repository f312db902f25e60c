/*
 * Holds two water objects handed in through SetLooks, without owning them, and switches each on or
 * off by itself. Nothing here keeps the two exclusive, so a caller that wants a single look has to
 * set both. While a look is null, its getter answers false and its setter does nothing. The calm
 * state has no field of its own: it is read from and written to the shader name of the low quality
 * object's material.
 */
#pragma once

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "loop/GameTags.h"
#include "loop/SceneEntry.h"

// The sea around the islands, in a cheap and a default look; the quality settings pick one.
class WaterSceneEntry : public SceneEntry {
public:
    std::string_view Tag() const override { return GameTags::Water; }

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

    // The cheap look drawn calm (drifting ripples and the sky's reflection) or as one flat colour.
    bool IsLowQualityWaterCalm() const {
        const engine::Material* material = LowQualityMaterial();
        return material && material->shaderName == engine::Shaders::CalmWater;
    }
    // The change lands on the shared material itself, so it reaches whatever else draws with it.
    void SetIsLowQualityWaterCalm(bool calm) {
        if (engine::Material* material = LowQualityMaterial()) {
            material->shaderName = calm ? engine::Shaders::CalmWater : engine::Shaders::PlainWater;
        }
    }

private:
    // Looked up afresh on each call; null when the object or its renderer is missing, so callers
    // check the result.
    engine::Material* LowQualityMaterial() const {
        auto* renderer = _lowQualityWater ? _lowQualityWater->GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer ? renderer->SharedMaterial() : nullptr;
    }

    engine::GameObject* _lowQualityWater = nullptr;
    engine::GameObject* _defaultQualityWater = nullptr;
};
