/*
 * Checks how a World makes, keeps and gives up its services. Get makes a service on first use and
 * Find only looks, returning null when there is none. Plain services live as long as their world,
 * while a service that is a Behaviour lives on an object and goes with it. ServiceLink looks up
 * the same services from outside and has to agree with Find after each change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ServiceLink.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A plain service that notes when it goes.
struct CountingService {
    int value = 0;
};

// A service made with its world, which says where the journal is; it notes its own end there.
template <int Order> class Noted {
public:
    // Copies the journal pointer out of the world once, so that slot must be filled before the
    // first Noted is made. The destructor then needs no lookup in a world that is going away.
    explicit Noted(World& world) : _journal(world.Get<Journal*>()) {}
    ~Noted() { _journal->push_back("gone " + std::to_string(Order)); }

private:
    Journal* _journal;
};

// An object that uses a service as it is destroyed.
class UsesCounterOnDestroy : public Behaviour {
protected:
    void OnDestroy() override { ++GetWorld().Get<CountingService>().value; }
};

// A service that runs every frame, as a behaviour on a persistent object of its own.
class Ticker : public Behaviour {
public:
    static constexpr const char* ServiceObjectName = "[Ticker]";
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

TEST(WorldServicesTest, EachWorldMakesOneServiceOfEachTypeOnFirstUse) {
    World world;
    World other;
    EXPECT_EQ(world.Find<CountingService>(), nullptr);
    CountingService& counter = world.Get<CountingService>();
    counter.value = 7;
    EXPECT_EQ(&world.Get<CountingService>(), &counter);
    EXPECT_EQ(world.Find<CountingService>(), &counter);
    EXPECT_EQ(world.Find<const CountingService>(), &counter) << "one slot whatever the qualifiers";

    EXPECT_EQ(other.Find<CountingService>(), nullptr) << "made in one world only";
    EXPECT_NE(&other.Get<CountingService>(), &counter);
    EXPECT_EQ(other.Get<CountingService>().value, 0);
    EXPECT_EQ(world.Get<CountingService>().value, 7);
}

TEST(WorldServicesTest, ServicesOutliveTheObjectsAndGoLatestFirst) {
    // Declared before the world, because the Noted destructors still write to it while the world
    // is destroyed.
    Journal journal;
    {
        World world;
        world.Get<Journal*>() = &journal;
        world.Get<Noted<1>>();
        world.Get<Noted<2>>();
        // Nothing has asked for CountingService yet: the object's OnDestroy makes it during
        // Shutdown, and the value of 1 shows it stayed afterwards.
        world.CreateObject("User").AddComponent<UsesCounterOnDestroy>();
        world.Shutdown();
        EXPECT_EQ(world.Get<CountingService>().value, 1) << "the object's last step reached the service";
        EXPECT_TRUE(journal.empty()) << "a shutdown ends the objects, not the services";
    }
    EXPECT_EQ(journal, (Journal{"gone 2", "gone 1"}));
}

TEST(WorldServicesTest, AServiceOnAnObjectRunsEveryFrameSurvivesScenesAndGoesWithItsObject) {
    World world;
    world.RegisterScene("Island", [](World& w) { w.CreateObject("Tree"); });
    Ticker& ticker = world.Get<Ticker>();
    EXPECT_EQ(&world.Get<Ticker>(), &ticker);
    world.Step(0.1f);
    world.LoadScene("Island");
    world.Step(0.1f);
    EXPECT_EQ(&world.Get<Ticker>(), &ticker) << "the scene change kept it";
    // One tick from the step before the scene change and one from the step after it.
    EXPECT_EQ(ticker.ticks, 2);

    world.Shutdown();
    EXPECT_EQ(world.Find<Ticker>(), nullptr) << "its object took it along";
    Ticker& again = world.Get<Ticker>();
    world.Step(0.1f);
    // A fresh Ticker counts from 0 again, so the two ticks of the lost one do not carry over.
    EXPECT_EQ(again.ticks, 1);
    ASSERT_EQ(world.Roots().size(), 1u);
    EXPECT_EQ(world.Roots()[0]->Name(), "[Ticker]");
}

} // namespace

TEST(WorldServicesTest, AServiceLinkFollowsTheServicesAsTheyComeAndGo) {
    World world;
    ServiceLink<Ticker> link;
    EXPECT_EQ(link.Find(world), nullptr) << "nothing made yet";
    Ticker& ticker = world.Get<Ticker>();
    // The link found nothing a moment ago, so an empty answer must not be remembered as final.
    EXPECT_EQ(link.Find(world), &ticker) << "made after the link first looked";
    world.Get<CountingService>();
    EXPECT_EQ(link.Find(world), &ticker) << "another service came";

    World other;
    EXPECT_EQ(link.Find(other), nullptr) << "a link used in another world finds that world's";
    Ticker& otherTicker = other.Get<Ticker>();
    EXPECT_EQ(link.Find(other), &otherTicker);
    EXPECT_EQ(link.Find(world), &ticker);

    world.Destroy(ticker.GetGameObject());
    // Destroy only queues the object; a step works the queue, even one of zero length.
    world.Step(0.0f);
    EXPECT_EQ(link.Find(world), nullptr) << "withdrawn with its object";
}
