/*
 * Files each entry in three lists at once: its kind's list in registration order, the same list
 * sorted by id, and the list of its tag. Add and Remove keep the three in step, so a change to one
 * has to be made in the others. Find uses the sorted list, while FindNear walks the ordered one
 * because its answer depends on that order.
 */
#include "scene/SceneEntryRegistry.h"

#include <algorithm>

#include "loop/SceneEntry.h"

namespace {

using IdEntries = std::vector<std::pair<int, SceneEntry*>>;

// Gives the first pair whose id is not below the wanted one, which need not be a match: among ids
// 2, 5 and 9, asking for 6 gives 9, and asking for 10 gives the end. Callers therefore check for
// both the end and an equal id.
IdEntries::const_iterator LowerBound(const IdEntries& sorted, int id) {
    return std::lower_bound(
        sorted.begin(), sorted.end(), id,
        [](const std::pair<int, SceneEntry*>& held, int wanted) { return held.first < wanted; });
}

} // namespace

const SceneEntryRegistry::Kind* SceneEntryRegistry::FindKind(int kind) const {
    for (const Kind& k : _entriesByKind) {
        if (k.kind == kind) {
            return &k;
        }
    }
    return nullptr;
}

SceneEntryRegistry::Kind& SceneEntryRegistry::KindOf(int kind) {
    if (const Kind* found = FindKind(kind)) {
        return const_cast<Kind&>(*found);
    }
    // Adding a kind may move the others in memory, so a Kind reference must not be kept across a
    // call with a new kind.
    _entriesByKind.push_back(Kind{kind, {}, {}});
    return _entriesByKind.back();
}

SceneEntryRegistry::Entries& SceneEntryRegistry::TagListOf(std::string_view tag) {
    for (TagList& list : _entriesByTag) {
        if (list.tag == tag) {
            return list.entries;
        }
    }
    _entriesByTag.push_back(TagList{std::string(tag), {}});
    return _entriesByTag.back().entries;
}

SceneEntry* SceneEntryRegistry::Find(int kind, int id) const {
    const Kind* k = FindKind(kind);
    if (!k) {
        return nullptr;
    }
    auto it = LowerBound(k->sortedById, id);
    return it != k->sortedById.end() && it->first == id ? it->second : nullptr;
}

SceneEntry* SceneEntryRegistry::FindNear(int kind, Vec3 point, float range) const {
    const Kind* k = FindKind(kind);
    if (!k) {
        return nullptr;
    }
    for (const auto& [entryId, entry] : k->byId) {
        // An entry can be filed as none, and such a pair is skipped.
        if (entry && Vec3::Distance(point, entry->Position()) < range) {
            return entry;
        }
    }
    return nullptr;
}

const SceneEntryRegistry::Entries* SceneEntryRegistry::FindByTag(std::string_view tag) const {
    for (const TagList& list : _entriesByTag) {
        if (list.tag == tag) {
            return &list.entries;
        }
    }
    return nullptr;
}

bool SceneEntryRegistry::Add(int kind, int id, std::string_view tag, SceneEntry* entry) {
    Kind& k = KindOf(kind);
    auto at = LowerBound(k.sortedById, id);
    // The check runs before any list is touched, so a refused entry leaves no trace in them.
    if (at != k.sortedById.end() && at->first == id) {
        return false;
    }
    // Inserting at the lower bound keeps the ids sorted, which the binary search relies on.
    k.sortedById.emplace(at, id, entry);
    k.byId.emplace_back(id, entry);
    TagListOf(tag).push_back(entry);
    return true;
}

void SceneEntryRegistry::Remove(int kind, int id, std::string_view tag, SceneEntry* entry) {
    Kind& k = KindOf(kind);
    std::erase_if(k.byId, [id](const auto& pair) { return pair.first == id; });
    auto at = LowerBound(k.sortedById, id);
    if (at != k.sortedById.end() && at->first == id) {
        k.sortedById.erase(at);
    }
    // Looked up with FindByTag and not TagListOf, so an unknown tag does not gain an empty list.
    // The tag has to be the one given to Add, as no other list is searched.
    auto* list = const_cast<Entries*>(FindByTag(tag));
    if (!list) {
        return;
    }
    auto it = std::find(list->begin(), list->end(), entry);
    if (it != list->end()) {
        list->erase(it);
    }
}
