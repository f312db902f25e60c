/*
 * Hands out entries from a free list and clones the template only when that list is empty. An
 * entry moves between the free and the used list: GetEntry shows it and files it as used,
 * RetrieveEntry hides it, cleans it up and files it as free. The template has to be set before the
 * first request that finds nothing free.
 */
#pragma once

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "core/GameError.h"
#include "engine/scene/World.h"
#include "loop/SceneEntry.h"
#include "scene/IPoolableSceneEntry.h"

// A pool of clones of one template, children of the pool's own object. The same discipline as the
// multi-pool: entries are reused last-released first and never destroyed.
class SceneEntryPool : public engine::Behaviour {
public:
    void SetPrototype(const engine::GameObject* prototype) { _prototype = prototype; }

    // Handed out shown, as the multi-pool does.
    template <typename T> T* GetEntry() {
        T* entry = nullptr;
        if (_freeEntries.empty()) {
            entry = CreateEntry<T>();
        } else {
            // The cast comes before the pop, so a request for the wrong type throws with the entry
            // still in the free list.
            entry = As<T>(_freeEntries.back());
            _freeEntries.pop_back();
        }
        _usedEntries.push_back(entry);
        entry->SetIsVisible(true);
        return entry;
    }

    template <typename T> void RetrieveEntry(T* entry) {
        entry->SetIsVisible(false);
        if (auto* poolable = dynamic_cast<IPoolableSceneEntry*>(entry)) {
            poolable->CleanUp();
        }
        std::erase(_usedEntries, static_cast<SceneEntry*>(entry));
        // A second release of the same entry must not add it twice, or two later requests would be
        // given the same object.
        if (std::find(_freeEntries.begin(), _freeEntries.end(), entry) == _freeEntries.end()) {
            _freeEntries.push_back(entry);
        }
    }

private:
    template <typename T> T* CreateEntry() {
        if (!_prototype) {
            throw GameError("Scene entry pool has no prototype");
        }
        engine::GameObject& copy =
            GetWorld().Instantiate(*_prototype, Vec3{}, Quat::Identity(), &GetGameObject());
        // A clone without a SceneEntry fails here too, since casting none gives none and As
        // throws.
        return As<T>(copy.GetComponent<SceneEntry>());
    }

    template <typename T> static T* As(SceneEntry* entry) {
        T* typed = dynamic_cast<T*>(entry);
        if (!typed) {
            throw GameError("Pooled entry has another type");
        }
        return typed;
    }

    const engine::GameObject* _prototype = nullptr;
    std::vector<SceneEntry*> _freeEntries;
    std::vector<SceneEntry*> _usedEntries;
};
