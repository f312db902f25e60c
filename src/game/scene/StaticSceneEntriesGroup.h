#pragma once

#include <algorithm>
#include <tuple>
#include <utility>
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
        _byKindAndId.clear();
        this->GetGameObject().GetComponentsInChildren(_entries, true);
    }

    void OnValidate() override {
        SceneEntriesGroup<T>::OnValidate();
        FindEntries();
    }

    // Validates the group with the entries its builder made below it, in scene order, instead of
    // finding them again: on a big world that walk looks at every behaviour of the scene.
    void ValidateWithEntries(std::vector<T*> entries) {
        SceneEntriesGroup<T>::OnValidate();
        _entries = std::move(entries);
        _byKindAndId.clear();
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
    T* FindPlacedEntry(int kind, int id, std::string_view tag) {
        if (_byKindAndId.size() != _entries.size()) {
            IndexEntries();
        }
        const Key wanted{kind, id, 0};
        auto it = std::lower_bound(_byKindAndId.begin(), _byKindAndId.end(), wanted);
        for (; it != _byKindAndId.end() && it->kind == kind && it->id == id; ++it) {
            T* entry = _entries[it->position];
            if (entry->Kind() == kind && entry->Id() == id && entry->Tag() == tag) {
                return entry;
            }
        }
        return nullptr;
    }

    // An unregistered entry is hidden and stays in Entries.
    void DisposeEntry(SceneEntry& entry) override { entry.SetIsVisible(false); }

private:
    // Where each entry stands in Entries, sorted by kind, id and then that place, so a lookup finds
    // the first placed match without walking the list (registering every entry of a big world
    // would otherwise walk it once per entry).
    struct Key {
        int kind;
        int id;
        std::size_t position;
        bool operator<(const Key& other) const {
            return std::tie(kind, id, position) < std::tie(other.kind, other.id, other.position);
        }
    };

    void IndexEntries() {
        _byKindAndId.clear();
        _byKindAndId.reserve(_entries.size());
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            _byKindAndId.push_back({_entries[i]->Kind(), _entries[i]->Id(), i});
        }
        std::sort(_byKindAndId.begin(), _byKindAndId.end());
    }

    std::vector<T*> _entries;
    std::vector<Key> _byKindAndId;
};
