/*
 * Covers a clone whose own behaviour hides it during Awake, while the rest of its behaviours are
 * still waiting their turn. The template is an asset, so nothing runs on it and it stays active;
 * the lifecycle begins with the clone. Watcher writes to a journal shared by template and clone,
 * which shows what ran and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {

// Notes when it is awoken and enabled.
class Watcher : public Behaviour {
public:
    explicit Watcher(std::vector<std::string>* journal) : _journal(journal) {}
    // A clone's behaviours are copied from the template's, so the copy keeps the same journal
    // pointer and the test sees its steps.
    Watcher(const Watcher&) = default;

protected:
    void Awake() override { _journal->push_back("Awake"); }
    void OnEnable() override { _journal->push_back("OnEnable"); }
    void OnDisable() override { _journal->push_back("OnDisable"); }

private:
    std::vector<std::string>* _journal;
};

// Hides its own object as soon as it is awoken, as a panel that starts closed does.
class HideOnAwake : public Behaviour {
public:
    HideOnAwake() = default;
    HideOnAwake(const HideOnAwake&) = default;

protected:
    void Awake() override { GetGameObject().SetActive(false); }
};

TEST(WorldCloneTest, ACloneHiddenWhileAwakingEnablesNothingUntilItIsShown) {
    World world;
    std::vector<std::string> journal;
    GameObject& panel = world.CreateAsset("panel");
    // Added before Watcher, so the object is already hidden when Watcher's turn comes; Watcher
    // then gets neither Awake nor OnEnable.
    panel.AddComponent<HideOnAwake>();
    panel.AddComponent<Watcher>(&journal);

    GameObject& copy = world.Instantiate(panel);
    EXPECT_FALSE(copy.IsActiveSelf());
    EXPECT_TRUE(journal.empty()) << "a behaviour of a hidden object was told it is enabled";

    // Watcher catches up on its Awake here. HideOnAwake was awoken during the cloning and must not
    // be again, or it would hide the object once more.
    copy.SetActive(true);
    copy.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
}

} // namespace
