#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include <fmt/format.h>

#include "core/GameError.h"
#include "loop/GameTags.h"
#include "loop/SceneEntry.h"
#include "scene/SceneEntryRegistry.h"

// A registry of scene entries of type T by (kind, id) and by tag. Kinds are the 32-bit values of the
// owning model's kind enumeration; an id is unique within its kind. How a registration finds its
// entry (among the placed ones, or from a pool) and what becomes of an unregistered one is the
// concrete group's.
template <typename T> class SceneEntriesGroup : public SceneEntry {
public:
    std::string_view Tag() const override { return GameTags::SceneEntriesGroup; }

    // None when nothing is registered under (kind, id).
    T* GetEntry(int kind, int id) const { return As(_registry.Find(kind, id)); }
    // The first match in registration order, not the nearest.
    T* GetNearByEntry(int kind, Vec3 point, float range) const {
        return As(_registry.FindNear(kind, point, range));
    }
    // The group's own live list, or none when the tag was never registered.
    const SceneEntryRegistry::Entries* GetEntries(std::string_view tag) const {
        return _registry.FindByTag(tag);
    }

    T* RegisterEntry(int kind, int id, std::string_view tag) {
        T* entry = LocateEntry(kind, id, tag);
        if (!_registry.Add(kind, id, tag, entry)) {
            if (entry) {
                AbandonEntry(*entry);
            }
            throw GameError(fmt::format("Scene entry {0}-{1}-{2} already registered", kind, id, tag));
        }
        return entry;
    }

    void UnregisterEntry(int kind, int id) {
        T* entry = GetEntry(kind, id);
        if (IsNone(entry)) {
            return;
        }
        std::string_view tag = entry->Tag();
        _registry.Remove(kind, id, tag, entry);
        DisposeEntry(*entry);
    }

protected:
    // The entry a registration files under (kind, id, tag).
    virtual T* LocateEntry(int kind, int id, std::string_view tag) = 0;
    // What becomes of an entry once it is unregistered.
    virtual void DisposeEntry(SceneEntry& entry) = 0;
    // A located entry whose registration was refused as a duplicate; a pooled group takes it back
    // so the pool does not lose it. Placed entries stay as they are.
    virtual void AbandonEntry(SceneEntry& /*entry*/) {}

private:
    static T* As(SceneEntry* entry) {
        if (!entry) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(entry);
        if (!typed) {
            throw GameError(
                fmt::format("Scene entry of tag {0} is not a {1}", entry->Tag(), typeid(T).name()));
        }
        return typed;
    }

    SceneEntryRegistry _registry;
};
