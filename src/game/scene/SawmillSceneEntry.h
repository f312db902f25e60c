/*
 * Adds an optional stock counter to a building and forwards each stock update to it; with no
 * counter set, an update does nothing.
 */
#pragma once

#include "scene/BuildingSceneEntry.h"
#include "scene/ResourceIndicatorSceneEntry.h"

// A sawmill: a building with a counter of the wood it has in stock.
class SawmillSceneEntry : public BuildingSceneEntry {
public:
    void SetResourceIndicator(ResourceIndicatorSceneEntry* indicator) { _resourceIndicator = indicator; }
    ResourceIndicatorSceneEntry* ResourceIndicator() const { return _resourceIndicator; }

    void UpdateAmount(int current, int total) {
        if (_resourceIndicator) {
            _resourceIndicator->SetValue(current, total);
        }
    }

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        // The base remaps its own references first; without this call a cloned sawmill would skip
        // the building's remapping.
        BuildingSceneEntry::RemapReferences(map);
        _resourceIndicator = map.Map(_resourceIndicator);
    }

private:
    ResourceIndicatorSceneEntry* _resourceIndicator = nullptr;
};
