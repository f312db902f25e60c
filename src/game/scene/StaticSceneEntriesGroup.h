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
    // Files every placed entry under its own kind, id and tag, in list order. A duplicate stops
    // the walk with its error, leaving the entries after it unregistered.
    void RegisterPlacedEntries() {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            T* entry = _entries[i];
            this->RegisterEntry(entry->Kind(), entry->Id(), entry->Tag());
        }
    }

    // The first placed entry (subclasses included) with that kind, id and tag; none otherwise.
    T* FindPlacedEntry(int kind, int id, std::string_view tag) const {
        for (T* entry : _entries) {
            if (entry->Kind() == kind && entry->Id() == id && entry->Tag() == tag) {
                return entry;
            }
        }
        return nullptr;
    }

    // An unregistered entry is hidden and stays in Entries.
    void DisposeEntry(SceneEntry& entry) override { entry.SetIsVisible(false); }

private:
    std::vector<T*> _entries;
};
