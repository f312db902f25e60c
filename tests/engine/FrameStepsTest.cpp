#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"

// The frame visits only the behaviours that have something to do in each step; these tests hold
// it to what a walk over every behaviour in the order they joined would call.
using namespace engine;

namespace {

// Notes its updates in a shared journal and runs an optional action during its Update.
class Stepper : public Behaviour {
public:
    Stepper(std::vector<std::string>* journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}

    std::function<void()> duringUpdate;
    using Behaviour::Sleep;
    using Behaviour::Wake;

protected:
    void Start() override { _journal->push_back(_name + ":Start"); }
    void Update() override {
        _journal->push_back(_name);
        if (duringUpdate) {
            duringUpdate();
        }
    }
    void LateUpdate() override { _journal->push_back(_name + ":Late"); }

private:
    std::vector<std::string>* _journal;
    std::string _name;
};

// Overrides no step of the frame.
class Inert : public Behaviour {};

class FrameStepsTest : public ::testing::Test {
protected:
    Stepper& Add(const char* name, GameObject* parent = nullptr) {
        return world.CreateObject(name, parent).AddComponent<Stepper>(&journal, name);
    }
    // The names updated in one frame, in order.
    std::vector<std::string> Updates() {
        journal.clear();
        world.Step(0.1f);
        std::vector<std::string> updates;
        for (const std::string& entry : journal) {
            if (entry.find(':') == std::string::npos) {
                updates.push_back(entry);
            }
        }
        return updates;
    }

    std::vector<std::string> journal;
    World world;
};

using Names = std::vector<std::string>;

TEST_F(FrameStepsTest, BehavioursAreCalledInTheOrderTheyJoinedWhateverLeftAndCameBackBetween) {
    Stepper& a = Add("a");
    Stepper& b = Add("b");
    Stepper& c = Add("c");
    Stepper& d = Add("d");
    EXPECT_EQ(Updates(), (Names{"a", "b", "c", "d"}));

    b.SetEnabled(false);
    c.GetGameObject().SetActive(false);
    EXPECT_EQ(Updates(), (Names{"a", "d"}));

    d.SetEnabled(false);
    c.GetGameObject().SetActive(true);
    b.SetEnabled(true);
    d.SetEnabled(true);
    EXPECT_EQ(Updates(), (Names{"a", "b", "c", "d"}));
    (void)a;
}

TEST_F(FrameStepsTest, ChangesDuringAStepTakeEffectAsTheyWouldInAWalkOverAll) {
    Stepper& a = Add("a");
    Stepper& b = Add("b");
    Stepper& c = Add("c");
    Stepper& d = Add("d");
    Updates();
    a.SetEnabled(false);
    d.SetEnabled(false);
    // While b updates: a (already passed) comes back, d (still ahead) comes back, c goes, and a
    // new behaviour joins.
    b.duringUpdate = [&] {
        a.SetEnabled(true);
        d.SetEnabled(true);
        c.SetEnabled(false);
        Add("late");
        b.duringUpdate = nullptr;
    };
    EXPECT_EQ(Updates(), (Names{"b", "d"}));
    EXPECT_EQ(journal.back(), "d:Late") << "the newcomer waits for the next frame";
    EXPECT_EQ(Updates(), (Names{"a", "b", "d", "late"}));
}

TEST_F(FrameStepsTest, ActiveInHierarchyFollowsEveryAncestorThroughSetActiveAndSetParent) {
    GameObject& shown = world.CreateObject("shown");
    GameObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& middle = world.CreateObject("middle", &shown);
    Stepper& leaf = Add("leaf", &middle);
    Updates();

    struct Case {
        const char* change;
        std::function<void()> apply;
        bool active;
    };
    const Case cases[] = {
        {"the grandparent hides", [&] { shown.SetActive(false); }, false},
        {"the leaf hides under a hidden grandparent", [&] { leaf.GetGameObject().SetActive(false); }, false},
        {"the grandparent shows, the leaf still hidden", [&] { shown.SetActive(true); }, false},
        {"the leaf shows", [&] { leaf.GetGameObject().SetActive(true); }, true},
        {"the middle moves under a hidden root", [&] { middle.SetParent(&hidden); }, false},
        {"the hidden root shows", [&] { hidden.SetActive(true); }, true},
        {"the leaf moves to the top",
         [&] {
             hidden.SetActive(false);
             leaf.GetGameObject().SetParent(nullptr);
         },
         true},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(leaf.GetGameObject().IsActiveInHierarchy(), c.active) << c.change;
        EXPECT_EQ(leaf.IsActiveAndEnabled(), c.active) << c.change;
        EXPECT_EQ(Updates(), c.active ? Names{"leaf"} : Names{}) << c.change;
    }
}

TEST_F(FrameStepsTest, ASleepingBehaviourIsLeftOutOfUpdatesUntilWokenAndStillStarts) {
    Stepper& sleeper = Add("sleeper");
    sleeper.Sleep();
    journal.clear();
    world.Step(0.1f);
    EXPECT_EQ(journal, (Names{"sleeper:Start"})) << "asleep, it is started but not updated";
    EXPECT_EQ(Updates(), Names{});

    // Hidden and shown while asleep, it stays asleep.
    sleeper.GetGameObject().SetActive(false);
    sleeper.GetGameObject().SetActive(true);
    EXPECT_EQ(Updates(), Names{});

    sleeper.Wake();
    journal.clear();
    world.Step(0.1f);
    EXPECT_EQ(journal, (Names{"sleeper", "sleeper:Late"}));
}

TEST_F(FrameStepsTest, ManyBehavioursJoiningAtOnceAreStillCalledInOrder) {
    // A scene's worth, under a hidden root shown in one go, among others that were there before.
    GameObject& root = world.CreateObject("root");
    root.SetActive(false);
    Names expected;
    for (int i = 0; i < 50; ++i) {
        const std::string name = "n" + std::to_string(i);
        GameObject& parent = i % 2 == 0 ? root : world.CreateObject("top");
        parent.AddComponent<Inert>();
        world.CreateObject(name, &parent).AddComponent<Stepper>(&journal, name);
        expected.push_back(name);
    }
    root.SetActive(true);
    Updates();
    EXPECT_EQ(Updates(), expected);

    // A few hidden one by one and shown again in the opposite order.
    std::vector<GameObject*> leaves;
    for (std::size_t i = 0; i < 3; ++i) {
        leaves.push_back(root.Children()[i * 5].get());
    }
    for (GameObject* leaf : leaves) {
        leaf->SetActive(false);
    }
    Updates();
    for (auto it = leaves.rbegin(); it != leaves.rend(); ++it) {
        (*it)->SetActive(true);
    }
    EXPECT_EQ(Updates(), expected);
}

} // namespace
