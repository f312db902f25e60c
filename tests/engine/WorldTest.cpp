/*
 * Pins the World's frame contract: the order of lifecycle steps, deferred destruction, activation,
 * cloning, scene loads and the resumption of routines. Probe turns the calls it receives into
 * journal entries, so a test can compare a whole sequence at once. Counter records the frame in
 * which each part of a routine runs. Time moves only through Step, which makes the frame numbers
 * exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {

// Writes each lifecycle step it receives into a shared journal.
class Probe : public Behaviour {
public:
    Probe(std::vector<std::string>* journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    // Cloning copies the journal pointer and the name too, so a clone's entries look like those of
    // its template.
    Probe(const Probe&) = default;

    Probe* partner = nullptr;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
    // Copying leaves partner pointing into the template; the map turns it into the matching
    // behaviour of the clone.
    void RemapReferences(const CloneMap& map) override { partner = map.Map(partner); }

private:
    void Note(const char* step) { _journal->push_back(_name + ":" + step); }
    std::vector<std::string>* _journal;
    std::string _name;
};

class Counter : public Behaviour {
public:
    int ticks = 0;
    std::vector<std::string> seen;
    // The part before the first wait runs inside StartRoutine, so it is recorded with the frame
    // count of that moment.
    Routine Waits(World* world) {
        seen.push_back("begin@" + std::to_string(world->Time().frameCount));
        co_await NextFrame{};
        seen.push_back("next@" + std::to_string(world->Time().frameCount));
        co_await WaitForSeconds{1.0f};
        seen.push_back("second@" + std::to_string(world->Time().frameCount));
        co_await EndOfFrame{};
        // The suffix shows that LateUpdate had already run in this frame, since Update clears the
        // flag and LateUpdate sets it.
        seen.push_back("end@" + std::to_string(world->Time().frameCount) + (ended ? "+late" : ""));
    }
    bool ended = false;

protected:
    void LateUpdate() override { ended = true; }
    void Update() override { ended = false; }
};

TEST(WorldTest, LifecycleStepsRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    std::vector<std::string> journal;
    World world;
    GameObject& object = world.CreateObject("thing");
    // On an active object Awake and OnEnable run inside AddComponent, whereas Start waits for the
    // first step.
    object.AddComponent<Probe>(&journal, "p");
    EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));

    world.Step(0.1f);
    world.SetApplicationFocus(false);
    // The object is only queued: it still gets the next step's Update and LateUpdate, and
    // OnDisable and OnDestroy follow at the end of that step.
    world.Destroy(object);
    EXPECT_EQ(journal.back(), "p:Blur") << "destruction is deferred";
    world.Step(0.1f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate",
                                        "p:Blur", "p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_TRUE(world.Roots().empty());
}

TEST(WorldTest, InactiveObjectAwakesOnlyWhenActivatedAndIsNotFoundByTag) {
    std::vector<std::string> journal;
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The child is active itself, but its parent is not, and that is enough to hold back Awake and
    // keep it out of the tag search.
    GameObject& child = world.CreateObject("child", &parent);
    child.SetTag("UI");
    child.AddComponent<Probe>(&journal, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.FindWithTag("UI"), nullptr);
    // The flag decides whether inactive objects are searched as well.
    EXPECT_NE(parent.GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Probe>(false), nullptr);

    parent.SetActive(true);
    EXPECT_EQ(world.FindWithTag("UI"), &child);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "c:OnDisable");
}

TEST(WorldTest, CloningCopiesTheSubtreeAndRepointsInternalReferences) {
    std::vector<std::string> journal;
    World world;
    GameObject& prefab = world.CreateAsset("Drop");
    // An object created under an asset belongs to the template, so its behaviours stay silent too.
    GameObject& part = world.CreateObject("Part", &prefab);
    part.GetTransform().SetLocalPosition({0, 1, 0});
    Probe& head = prefab.AddComponent<Probe>(&journal, "head");
    head.partner = &part.AddComponent<Probe>(&journal, "part");
    EXPECT_TRUE(journal.empty()) << "templates have no lifecycle";

    GameObject& holder = world.CreateObject("Holder");
    GameObject& copy = world.Instantiate(prefab, Vec3{5, 0, 0}, Quat::Identity(), &holder);
    Probe* copyHead = copy.GetComponent<Probe>();
    ASSERT_NE(copyHead, nullptr);
    EXPECT_NE(copyHead, &head);
    EXPECT_EQ(copyHead->partner, copy.Find("Part")->GetComponent<Probe>());
    // The part keeps its local offset (0, 1, 0) under a copy placed at (5, 0, 0), which gives (5,
    // 1, 0).
    EXPECT_EQ(copy.Find("Part")->GetTransform().Position(), (Vec3{5, 1, 0}));
    // The whole subtree is awoken before the first OnEnable, so an OnEnable may rely on behaviours
    // further down being awake.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"head:Awake", "part:Awake", "head:OnEnable", "part:OnEnable"}));
}

TEST(WorldTest, PersistentObjectsSurviveASceneLoad) {
    std::vector<std::string> journal;
    World world;
    int builds = 0;
    world.RegisterScene("Game", [&](World& w) {
        ++builds;
        w.CreateObject("level").AddComponent<Probe>(&journal, "level");
    });
    world.LoadScene("Game");
    GameObject& keeper = world.CreateObject("keeper");
    world.DontDestroyOnLoad(keeper);
    world.Step(0.1f);

    // Outside a frame the load happens at once, so the second build is counted without another
    // step.
    world.LoadScene("Game");
    EXPECT_EQ(builds, 2);
    ASSERT_EQ(world.Roots().size(), 2u);
    // The keeper moves to the front because the old level is gone and the new one is added behind
    // it.
    EXPECT_EQ(world.Roots()[0].get(), &keeper);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "level:OnDestroy"), journal.end());
}

TEST(WorldTest, AsyncSceneLoadWaitsForActivation) {
    World world;
    world.RegisterScene("Game", [](World& w) { w.CreateObject("level"); });
    auto load = world.LoadSceneAsync("Game");
    // Set before the first step; otherwise the scene could be activated as soon as it is ready.
    load->allowSceneActivation = false;
    world.Step(0.1f);
    world.Step(0.1f);
    // Progress stops at 0.9 while the activation is held back, and nothing of the scene has been
    // built.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_TRUE(world.Roots().empty());
    load->allowSceneActivation = true;
    world.Step(0.1f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_EQ(world.Roots().size(), 1u);
}

TEST(WorldTest, RoutinesResumeOnTheNextFrameAfterGameSecondsAndAtTheEndOfTheFrame) {
    World world;
    Counter& counter = world.CreateObject("c").AddComponent<Counter>();
    counter.StartRoutine(counter.Waits(&world));
    EXPECT_EQ(counter.seen, (std::vector<std::string>{"begin@0"}));
    // The steps are 0.25, which a float holds exactly, so the sums carry no rounding error that
    // could delay the wait by a frame. The wait begins at t=0.25, is due at 1.25 and ends in frame
    // 5; the remaining steps show that nothing runs twice.
    for (int i = 0; i < 15; ++i) {
        world.Step(0.25f);
    }
    // Frame 1 resumes the first wait; one second from t=0.25 is reached at frame 5.
    EXPECT_EQ(counter.seen, (std::vector<std::string>{"begin@0", "next@1", "second@5", "end@5+late"}));
}

TEST(WorldTest, DeactivatingTheOwnerStopsItsRoutines) {
    World world;
    Counter& counter = world.CreateObject("c").AddComponent<Counter>();
    counter.StartRoutine(counter.Waits(&world));
    // Stops the routine for good: showing the object again does not resume it, so just the entry
    // from the start remains.
    counter.GetGameObject().SetActive(false);
    world.Step(0.5f);
    counter.GetGameObject().SetActive(true);
    world.Step(0.5f);
    EXPECT_EQ(counter.seen.size(), 1u);
}

} // namespace
