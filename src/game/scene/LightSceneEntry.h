/*
 * Passes shadow switches on to a light it points to but does not own. The light holds the state,
 * so the getters report its present settings.
 */
#pragma once

#include "engine/render/Light.h"
#include "loop/GameTags.h"
#include "loop/SceneEntry.h"

// The scene's main light; the quality settings switch its shadows.
class LightSceneEntry : public SceneEntry {
public:
    std::string_view Tag() const override { return GameTags::Light; }

    void SetLight(engine::Light* light) { _light = light; }
    engine::Light* GetLight() const { return _light; }

    bool IsDynamicShadowsEnabled() const { return _light && _light->Shadows == engine::LightShadows::Hard; }
    // Without a light this does nothing and remembers nothing, so SetLight has to come first.
    // Switching on always picks hard shadows.
    void SetIsDynamicShadowsEnabled(bool enabled) {
        if (_light) {
            _light->Shadows = enabled ? engine::LightShadows::Hard : engine::LightShadows::None;
        }
    }

    bool IsStillShadowsEnabled() const { return _light && _light->StillShadows; }
    void SetIsStillShadowsEnabled(bool enabled) {
        if (_light) {
            _light->StillShadows = enabled;
        }
    }

private:
    engine::Light* _light = nullptr;
};
