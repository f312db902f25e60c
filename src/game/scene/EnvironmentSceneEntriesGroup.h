/*
 * Holds the water and light entries that Configure sets together and hands them out through
 * getters. It does not own them, and both are null until Configure runs, so a caller has to allow
 * for null.
 */
#pragma once

#include "loop/GameTags.h"
#include "scene/LightSceneEntry.h"
#include "scene/WaterSceneEntry.h"

// The scene's water and main light, for the quality settings.
class EnvironmentSceneEntriesGroup : public SceneEntry {
public:
    std::string_view Tag() const override { return GameTags::SceneEntriesGroup; }

    void Configure(WaterSceneEntry* water, LightSceneEntry* light) {
        _waterSceneEntry = water;
        _lightSceneEntry = light;
    }
    WaterSceneEntry* GetWaterSceneEntry() const { return _waterSceneEntry; }
    LightSceneEntry* GetLightSceneEntry() const { return _lightSceneEntry; }

private:
    WaterSceneEntry* _waterSceneEntry = nullptr;
    LightSceneEntry* _lightSceneEntry = nullptr;
};
