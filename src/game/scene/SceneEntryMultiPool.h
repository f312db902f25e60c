#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/GameError.h"
#include "loop/SceneEntry.h"

// Pools of entries keyed by tag. Entries are built on demand by the tag's builder and owned by the
// pool for the life of the scene: never destroyed, handed out again last-released first.
class SceneEntryMultiPool : public engine::Behaviour {
public:
    using Builder = std::function<SceneEntry*()>;

    void RegisterEntryBuilder(std::string_view tag, Builder builder);
    bool IsEntryRegistered(std::string_view tag) const { return _tags.find(tag) != _tags.end(); }

    template <typename T> T* GetEntry(std::string_view tag) {
        TagPool& pool = PoolOf(tag);
        T* entry = As<T>(Take(pool));
        pool.usedEntries.push_back(entry);
        entry->SetIsVisible(true);
        return entry;
    }

    template <typename T> void Release(T* entry) { Return(*entry); }

    // How many entries of the tag wait for reuse / are handed out.
    std::size_t FreeCount(std::string_view tag) const;
    std::size_t UsedCount(std::string_view tag) const;

private:
    struct TagPool {
        Builder builder;
        std::vector<SceneEntry*> freeEntries; // a stack: the back is the top
        std::vector<SceneEntry*> usedEntries;
    };

    TagPool& PoolOf(std::string_view tag);
    const TagPool* FindPool(std::string_view tag) const;
    // The top of the free stack, or a new entry when the stack is empty.
    static SceneEntry* Take(TagPool& pool);
    void Return(SceneEntry& entry);

    template <typename T> static T* As(SceneEntry* entry) {
        T* typed = dynamic_cast<T*>(entry);
        if (!typed) {
            throw GameError(
                fmt::format("Pooled entry of tag {0} has another type", entry ? entry->Tag() : ""));
        }
        return typed;
    }

    // One map stands for the builders, the free stacks and the used lists, which always share
    // their set of tags.
    std::map<std::string, TagPool, std::less<>> _tags;
};

// The error of a request or a release for a tag without a builder.
GameError EntryTagNotRegistered(std::string_view tag);
