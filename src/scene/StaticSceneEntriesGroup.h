#pragma once

#include <vector>

#include "scene/SceneEntriesGroup.h"

// A group of entries placed in the scene by hand (islands, bridges, shops, trees, chests): they are
// only shown and hidden, never created or destroyed.
template <typename T> class StaticSceneEntriesGroup : public SceneEntriesGroup<T> {
public:
    // Every T below the group's object, in scene order; set when the scene is authored.
    const std::vector<T*>& Entries() const { return _entries; }

    // Rebuilds Entries from the subtree, inactive entries included.
    void FindEntries() {
        _entries.clear();
        this->GetGameObject().GetComponentsInChildren(_entries, true);
    }

    void OnValidate() override {
        SceneEntriesGroup<T>::OnValidate();
        FindEntries();
    }

protected:
    // An unregistered entry is hidden and stays in Entries.
    void DisposeEntry(SceneEntry& entry) override { entry.SetIsVisible(false); }

private:
    std::vector<T*> _entries;
};
