/*
 * Lends out and takes back scene entries through one free stack and one used list per tag. A tag
 * needs its builder registered before the first GetEntry or Release, as both go through PoolOf,
 * which throws for an unknown tag. GetEntry files what Take gives it as used and shows it; Return
 * hides it, cleans it up and stacks it for the next taker.
 */
#include "scene/SceneEntryMultiPool.h"

#include <algorithm>

#include "scene/IPoolableSceneEntry.h"

GameError EntryTagNotRegistered(std::string_view tag) {
    return GameError("Entry tag " + std::string(tag) + " is not registered in pool!");
}

void SceneEntryMultiPool::RegisterEntryBuilder(std::string_view tag, Builder builder) {
    if (IsEntryRegistered(tag)) {
        throw GameError(fmt::format("An item with the same key has already been added. Key: {0}", tag));
    }
    _tags.emplace(std::string(tag), TagPool{std::move(builder), {}, {}});
}

SceneEntryMultiPool::TagPool& SceneEntryMultiPool::PoolOf(std::string_view tag) {
    auto it = _tags.find(tag);
    if (it == _tags.end()) {
        throw EntryTagNotRegistered(tag);
    }
    return it->second;
}

const SceneEntryMultiPool::TagPool* SceneEntryMultiPool::FindPool(std::string_view tag) const {
    auto it = _tags.find(tag);
    return it == _tags.end() ? nullptr : &it->second;
}

SceneEntry* SceneEntryMultiPool::Take(TagPool& pool) {
    if (pool.freeEntries.empty()) {
        // A new entry is on neither list yet; GetEntry files it as used once its type has been
        // checked.
        return pool.builder();
    }
    SceneEntry* entry = pool.freeEntries.back();
    pool.freeEntries.pop_back();
    return entry;
}

void SceneEntryMultiPool::Return(SceneEntry& entry) {
    // The entry's own tag picks the pool, so it must equal the tag the entry was requested under.
    // The lookup comes first, so an unknown tag throws before the entry is hidden or cleaned.
    TagPool& pool = PoolOf(entry.Tag());
    entry.SetIsVisible(false);
    if (auto* poolable = dynamic_cast<IPoolableSceneEntry*>(&entry)) {
        poolable->CleanUp();
    }
    auto it = std::find(pool.usedEntries.begin(), pool.usedEntries.end(), &entry);
    if (it != pool.usedEntries.end()) {
        pool.usedEntries.erase(it);
    }
    // A second release of the same entry must not stack it twice: it would later be handed out
    // to two users at once.
    if (std::find(pool.freeEntries.begin(), pool.freeEntries.end(), &entry) == pool.freeEntries.end()) {
        pool.freeEntries.push_back(&entry);
    }
}

std::size_t SceneEntryMultiPool::FreeCount(std::string_view tag) const {
    const TagPool* pool = FindPool(tag);
    // An unregistered tag counts as 0 here instead of throwing.
    return pool ? pool->freeEntries.size() : 0;
}

std::size_t SceneEntryMultiPool::UsedCount(std::string_view tag) const {
    const TagPool* pool = FindPool(tag);
    return pool ? pool->usedEntries.size() : 0;
}
