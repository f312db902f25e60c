#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Vec.h"

class SceneEntry;

// Where a group files its entries: by (kind, id) and by tag, each in registration order.
//
// Both maps are flat lists: a world has a handful of kinds and tags, searched in place, and its ids
// are found by binary search; drop entries that come and go many times a minute then cost no node
// allocation once the lists have grown to their working size.
class SceneEntryRegistry {
public:
    using Entries = std::vector<SceneEntry*>;

    SceneEntry* Find(int kind, int id) const;
    // The first entry of `kind`, in registration order, strictly closer than `range` to `point`.
    SceneEntry* FindNear(int kind, Vec3 point, float range) const;
    // The live list of the tag, or none when the tag was never registered.
    const Entries* FindByTag(std::string_view tag) const;

    // False (nothing changed) when the (kind, id) is already taken.
    bool Add(int kind, int id, std::string_view tag, SceneEntry* entry);
    // Removes the (kind, id) and the entry from the list of `tag`.
    void Remove(int kind, int id, std::string_view tag, SceneEntry* entry);

private:
    struct Kind {
        int kind = 0;
        // In registration order (FindNear's order).
        std::vector<std::pair<int, SceneEntry*>> byId;
        // The same, sorted by id, for finding one: a big world files thousands per kind.
        std::vector<std::pair<int, SceneEntry*>> sortedById;
    };
    struct TagList {
        std::string tag;
        Entries entries;
    };

    const Kind* FindKind(int kind) const;
    Kind& KindOf(int kind);
    Entries& TagListOf(std::string_view tag);

    // Kinds and tags are never removed, so a tag's list can become empty but stays.
    std::vector<Kind> _entriesByKind;
    std::vector<TagList> _entriesByTag;
};
