#pragma once

#include "engine/scene/World.h"
#include "scene/SceneEntriesGroup.h"
#include "scene/SceneEntryFactory.h"
#include "scene/SceneEntryMultiPool.h"

// A group whose entries come from a multi-pool on demand and go back to it when unregistered.
// The kind and id key the registration only; the tag picks the pool.
template <typename T> class PooledSceneEntriesGroup : public SceneEntriesGroup<T> {
public:
    void Configure(const SceneEntryFactory* factory, SceneEntryMultiPool* pool) {
        _factory = factory;
        _pool = pool;
    }
    SceneEntryMultiPool* Pool() const { return _pool; }

protected:
    const SceneEntryFactory* Factory() const { return _factory; }

    // Registers a builder that clones through the factory into the pool's own object.
    template <auto Create> void RegisterBuilder(std::string_view tag) {
        _pool->RegisterEntryBuilder(
            tag, [this]() -> SceneEntry* { return (_factory->*Create)(_pool->GetGameObject()); });
    }

    T* LocateEntry(int, int, std::string_view tag) override { return _pool->template GetEntry<T>(tag); }

    // An entry of a tag without a builder did not come from the pool: it is destroyed instead.
    void DisposeEntry(SceneEntry& entry) override {
        if (_pool->IsEntryRegistered(entry.Tag())) {
            _pool->Release(&entry);
        } else {
            this->GetWorld().Destroy(entry.Object());
        }
    }
    void AbandonEntry(SceneEntry& entry) override { DisposeEntry(entry); }

private:
    const SceneEntryFactory* _factory = nullptr;
    SceneEntryMultiPool* _pool = nullptr;
};
