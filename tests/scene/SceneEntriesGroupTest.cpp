/*
 * Pins down the contract between entry groups and entry pools, using small test classes in place
 * of real entries. Registering asks the group's LocateEntry for an entry, either by searching the
 * placed ones or by taking one from a pool, and files it under kind and id. Unregistering hides a
 * placed entry or hands a pooled one back. The first tests cover keys, lookups and ranges on
 * placed entries; the later ones cover the pools alone and together with a group.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "scene/IPoolableSceneEntry.h"
#include "scene/SceneEntryMultiPool.h"
#include "scene/SceneEntryPool.h"
#include "scene/StaticSceneEntriesGroup.h"

using engine::GameObject;
using engine::World;

namespace {

// An entry whose kind, id and tag are set by the test.
class PlacedEntry : public SceneEntry {
public:
    PlacedEntry(int entryKind, int entryId, std::string entryTag)
        : kind(entryKind), id(entryId), tag(std::move(entryTag)) {}
    std::string_view Tag() const override { return tag; }
    int kind;
    int id;
    std::string tag;
};

class PlacedGroup : public StaticSceneEntriesGroup<PlacedEntry> {
protected:
    // Searches all placed entries, registered or not. A second request for the same key therefore
    // finds the same entry again, and refusing the duplicate is left to the base class.
    PlacedEntry* LocateEntry(int kind, int id, std::string_view tag) override {
        for (PlacedEntry* e : Entries()) {
            if (e->kind == kind && e->id == id && e->tag == tag) {
                return e;
            }
        }
        return nullptr;
    }
};

// An entry that reports its object's engine tag, as drop entries do, and records its clean-ups.
class PooledEntry : public SceneEntry, public IPoolableSceneEntry {
public:
    // The pool goes by this tag on release, so changing the object's tag changes where the entry
    // is returned to.
    std::string_view Tag() const override { return GetGameObject().Tag(); }
    void CleanUp() override { visibleAtCleanUp = IsVisible(), ++cleanUps; }
    // Starts as true, so a false can only come from a CleanUp that found the entry already hidden.
    bool visibleAtCleanUp = true;
    int cleanUps = 0;
};

class PooledGroup : public SceneEntriesGroup<PooledEntry> {
public:
    // Must be set before the first registration, because LocateEntry uses it unchecked;
    // MultiPoolTest does so in SetUp.
    SceneEntryMultiPool* pool = nullptr;

protected:
    // Kind and id play no part: any free entry of the tag will do, and the group attaches the key
    // to it.
    PooledEntry* LocateEntry(int, int, std::string_view tag) override {
        return pool->GetEntry<PooledEntry>(tag);
    }
    // Both hooks give the entry back to the pool, so neither unregistering nor a refused duplicate
    // loses one.
    void DisposeEntry(SceneEntry& entry) override { pool->Release(&entry); }
    void AbandonEntry(SceneEntry& entry) override { pool->Release(&entry); }
};

class SceneEntriesGroupTest : public ::testing::Test {
protected:
    PlacedEntry& Place(int kind, int id, const std::string& tag, Vec3 position = {}) {
        GameObject& o = world.CreateObject(tag, &groupObject);
        auto& entry = o.AddComponent<PlacedEntry>(kind, id, tag);
        entry.SetPosition(position);
        return entry;
    }
    // Call this after placing. The group component exists before its entries do, and validation is
    // what collects them. Nothing is registered yet; the tests do that by hand.
    PlacedGroup& Validated() {
        group.OnValidate();
        return group;
    }

    World world;
    GameObject& groupObject = world.CreateObject("Groups");
    PlacedGroup& group = groupObject.AddComponent<PlacedGroup>();
};

TEST_F(SceneEntriesGroupTest, IdsAreUniquePerKindAndADuplicateNamesKindIdAndTag) {
    // The same id under two kinds makes two distinct keys, 1-5 and 2-5.
    Place(1, 5, "Building");
    Place(2, 5, "Building");
    Validated();
    EXPECT_NE(group.RegisterEntry(1, 5, "Building"), nullptr);
    EXPECT_NE(group.RegisterEntry(2, 5, "Building"), nullptr);
    try {
        group.RegisterEntry(1, 5, "Building");
        FAIL() << "a duplicate registration must fail";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Scene entry 1-5-Building already registered");
    }
    // The first registration stands, and the tag list did not grow.
    EXPECT_EQ(group.GetEntry(1, 5)->kind, 1);
    EXPECT_EQ(group.GetEntries("Building")->size(), 2u);
}

TEST_F(SceneEntriesGroupTest, IdsRegisteredOutOfOrderAreFoundAfterOthersLeave) {
    const int ids[] = {9, 3, 7, 1, 5};
    for (int id : ids) {
        // The id doubles as the x coordinate, which the range check at the end relies on.
        Place(4, id, "Tree", {static_cast<float>(id), 0, 0});
    }
    Validated();
    for (int id : ids) {
        ASSERT_NE(group.RegisterEntry(4, id, "Tree"), nullptr) << id;
    }
    group.UnregisterEntry(4, 7);
    group.UnregisterEntry(4, 1);
    for (int id : {9, 3, 5}) {
        ASSERT_NE(group.GetEntry(4, id), nullptr) << id;
        EXPECT_EQ(group.GetEntry(4, id)->id, id);
    }
    EXPECT_EQ(group.GetEntry(4, 7), nullptr);
    EXPECT_EQ(group.GetEntry(4, 1), nullptr);
    EXPECT_EQ(group.RegisterEntry(4, 7, "Tree")->id, 7) << "a freed id can be taken again";
    // Nearby lookups still go by registration order, not by id: 9 was registered first.
    EXPECT_EQ(group.GetNearByEntry(4, {6, 0, 0}, 4.0f)->id, 9);
}

TEST_F(SceneEntriesGroupTest, LookupsReportAbsenceAsNone) {
    Place(0, 1, "Island");
    Validated().RegisterEntry(0, 1, "Island");
    // An unknown kind, an unknown id of a known kind and an unused tag each give a null pointer
    // instead of an error.
    EXPECT_EQ(group.GetEntry(7, 1), nullptr);
    EXPECT_EQ(group.GetEntry(0, 2), nullptr);
    EXPECT_EQ(group.GetEntries("TutorialArrow"), nullptr);
    EXPECT_EQ(group.GetNearByEntry(9, {}, 100.0f), nullptr);
}

TEST_F(SceneEntriesGroupTest, NearByIsTheFirstRegisteredStrictlyWithinRange) {
    Place(1, 1, "Building", {2.0f, 0.0f, 0.0f});
    Place(1, 2, "Building", {1.0f, 0.0f, 0.0f});
    Place(1, 3, "Building", {0.0f, 3.0f, 4.0f});
    Validated();
    for (int id = 1; id <= 3; ++id) {
        group.RegisterEntry(1, id, "Building");
    }
    // The entries lie 2, 1 and 5 away from the origin, so a range of 0 reaches none of them.
    EXPECT_EQ(group.GetNearByEntry(1, {}, 0.0f), nullptr);
    // The entry at (2, 0, 0) was registered first, though the one at (1, 0, 0) is nearer.
    EXPECT_EQ(group.GetNearByEntry(1, {}, 2.5f)->id, 1);
    // Exactly at range does not count: only the nearer one remains.
    EXPECT_EQ(group.GetNearByEntry(1, {}, 2.0f)->id, 2);
    // All three axes count: (0, 3, 4) is 5 away.
    EXPECT_EQ(group.GetNearByEntry(1, {0.0f, 3.0f, 4.0f}, 0.5f)->id, 3);
}

TEST_F(SceneEntriesGroupTest, UnregisteringAPlacedEntryHidesItAndKeepsItInEntries) {
    PlacedEntry& tree = Place(2, 4, "Tree");
    Validated().RegisterEntry(2, 4, "Tree");
    group.UnregisterEntry(2, 4);
    EXPECT_FALSE(tree.IsVisible());
    EXPECT_EQ(group.GetEntry(2, 4), nullptr);
    // A tag that has been used keeps its list, now empty; a tag never used gives null instead.
    // Callers have to handle both.
    ASSERT_NE(group.GetEntries("Tree"), nullptr);
    EXPECT_TRUE(group.GetEntries("Tree")->empty());
    ASSERT_EQ(group.Entries().size(), 1u);
    // Registering again finds the same placed entry.
    EXPECT_EQ(group.RegisterEntry(2, 4, "Tree"), &tree);
    // Unregistering something never registered is ignored.
    group.UnregisterEntry(3, 3);
}

TEST_F(SceneEntriesGroupTest, EntriesIncludeInactiveOnesInSceneOrder) {
    PlacedEntry& first = Place(0, 1, "Island");
    PlacedEntry& second = Place(0, 2, "Island");
    // Hidden before validation, so this fails if only active objects are collected.
    second.SetIsVisible(false);
    Validated();
    ASSERT_EQ(group.Entries().size(), 2u);
    EXPECT_EQ(group.Entries()[0], &first);
    EXPECT_EQ(group.Entries()[1], &second);
    EXPECT_EQ(groupObject.Tag(), "SceneEntriesGroup");
}

class MultiPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The template is tagged before any clone is made, because clones carry the tag that
        // Release later looks up.
        template_.SetTag("DropWood");
        template_.AddComponent<PooledEntry>();
        // Counting the calls lets the tests tell a newly built entry from a reused one.
        pool.RegisterEntryBuilder("DropWood", [this]() -> SceneEntry* {
            ++built;
            return world.Instantiate(template_, &poolObject).GetComponent<PooledEntry>();
        });
        group.pool = &pool;
    }

    World world;
    GameObject& template_ = world.CreateAsset("Wood");
    GameObject& poolObject = world.CreateObject("Pool");
    SceneEntryMultiPool& pool = poolObject.AddComponent<SceneEntryMultiPool>();
    PooledGroup& group = poolObject.AddComponent<PooledGroup>();
    int built = 0;
};

TEST_F(MultiPoolTest, TheLastReleasedEntryIsHandedOutFirstAndAnEmptyStackBuilds) {
    auto* a = pool.GetEntry<PooledEntry>("DropWood");
    auto* b = pool.GetEntry<PooledEntry>("DropWood");
    EXPECT_EQ(built, 2);
    pool.Release(a);
    pool.Release(b);
    // Free entries form a stack: a and then b went in, so b comes out before a, and the builder is
    // not called again until both are out.
    EXPECT_EQ(pool.GetEntry<PooledEntry>("DropWood"), b);
    EXPECT_EQ(pool.GetEntry<PooledEntry>("DropWood"), a);
    EXPECT_EQ(built, 2);
    auto* c = pool.GetEntry<PooledEntry>("DropWood");
    EXPECT_EQ(built, 3);
    EXPECT_NE(c, a);
    EXPECT_EQ(c->Object().Parent(), &poolObject);
}

TEST_F(MultiPoolTest, ReleaseHidesBeforeCleanUpAndAHandOutShowsAgain) {
    auto* entry = pool.GetEntry<PooledEntry>("DropWood");
    EXPECT_TRUE(entry->IsVisible());
    pool.Release(entry);
    EXPECT_FALSE(entry->IsVisible());
    // This order lets CleanUp reset an entry without the change being seen.
    EXPECT_FALSE(entry->visibleAtCleanUp);
    EXPECT_EQ(entry->cleanUps, 1);
    EXPECT_EQ(pool.UsedCount("DropWood"), 0u);
    EXPECT_TRUE(pool.GetEntry<PooledEntry>("DropWood")->IsVisible());
}

TEST_F(MultiPoolTest, AnEntryReleasedTwiceIsStackedOnce) {
    auto* entry = pool.GetEntry<PooledEntry>("DropWood");
    pool.Release(entry);
    // The second release must do nothing. Were the entry stacked twice, two later requests would
    // both receive it and share one object.
    pool.Release(entry);
    EXPECT_EQ(pool.FreeCount("DropWood"), 1u);
    EXPECT_EQ(pool.GetEntry<PooledEntry>("DropWood"), entry);
    EXPECT_NE(pool.GetEntry<PooledEntry>("DropWood"), entry);
}

TEST_F(MultiPoolTest, UnknownTagsAndDuplicateBuildersFail) {
    EXPECT_FALSE(pool.IsEntryRegistered("DropCoin"));
    try {
        pool.GetEntry<PooledEntry>("DropCoin");
        FAIL();
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Entry tag DropCoin is not registered in pool!");
    }
    auto* entry = pool.GetEntry<PooledEntry>("DropWood");
    // An entry whose tag has no builder has no stack to return to, so the release throws.
    entry->Object().SetTag("DropCoin");
    EXPECT_THROW(pool.Release(entry), GameError);
    // The builder only has to have the right type, since the tag is already taken and the call is
    // refused.
    EXPECT_THROW(pool.RegisterEntryBuilder("DropWood", [] { return static_cast<SceneEntry*>(nullptr); }),
                 GameError);
}

TEST_F(MultiPoolTest, UnregisteringAPooledEntryTwiceReturnsItOnce) {
    auto* entry = group.RegisterEntry(0, 7, "DropWood");
    group.UnregisterEntry(0, 7);
    // By now the key 0-7 is free, so the group finds nothing to hand back and the pool is not
    // touched.
    group.UnregisterEntry(0, 7);
    EXPECT_EQ(pool.FreeCount("DropWood"), 1u);
    EXPECT_EQ(group.RegisterEntry(0, 8, "DropWood"), entry);
}

TEST_F(MultiPoolTest, ARefusedDuplicateGivesItsPooledEntryBack) {
    group.RegisterEntry(0, 1, "DropWood");
    EXPECT_THROW(group.RegisterEntry(0, 1, "DropWood"), GameError);
    // The duplicate had already drawn a second entry from the pool when it was refused. One in use
    // and one free shows that this second one was built and then returned.
    EXPECT_EQ(pool.UsedCount("DropWood"), 1u);
    EXPECT_EQ(pool.FreeCount("DropWood"), 1u);
}

// This pool serves a single prototype and needs no tags. Entries go back through RetrieveEntry,
// which hides and cleans them as the multi-pool does; a request while none is free makes another
// clone.
TEST(SceneEntryPoolTest, ClonesThePrototypeUnderItselfAndReusesReleasedEntries) {
    World world;
    GameObject& prototype = world.CreateAsset("Arrow");
    prototype.AddComponent<PooledEntry>();
    GameObject& poolObject = world.CreateObject("Pool");
    auto& pool = poolObject.AddComponent<SceneEntryPool>();
    pool.SetPrototype(&prototype);
    auto* first = pool.GetEntry<PooledEntry>();
    EXPECT_EQ(first->Object().Parent(), &poolObject);
    pool.RetrieveEntry(first);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(first->cleanUps, 1);
    EXPECT_EQ(pool.GetEntry<PooledEntry>(), first);
    EXPECT_NE(pool.GetEntry<PooledEntry>(), first);
}

} // namespace
