/*
 * Builds small scenes by hand in a bare world and checks how the scene entries for buildings,
 * trees, drops and the tutorial arrow turn game values into visible objects, labels, positions and
 * colliders. The building and tree fixtures wire their parts together in SetUp, and the tests then
 * call the entry and read the result back from the scene objects. No frames are stepped: where a
 * tween matters, the test advances the world's TweenManager itself, so the state between two calls
 * is known exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "scene/BuildingSceneEntry.h"
#include "scene/DropSceneEntry.h"
#include "scene/TreeSceneEntry.h"
#include "scene/TutorialArrowSceneEntry.h"
#include "world/ResourceModel.h"

using engine::GameObject;
using engine::World;

namespace {

// The label is a child object of the counter, and SetText must hand it over before a test reads
// the counter's text. The result refers to a component inside the world, so it must not be used
// after that world is gone.
ResourceIndicatorSceneEntry& AddCounter(World& world, GameObject& parent, const char* name) {
    GameObject& object = world.CreateObject(name, &parent);
    auto& counter = object.AddComponent<ResourceIndicatorSceneEntry>();
    counter.SetText(&world.CreateObject("Label", &object).AddComponent<engine::WorldText>());
    return counter;
}

// Arguments run paid then price, first for wood and then for coins. A sign shows what is left,
// price minus paid: Costs(10, 40, 0, 20) leaves 30 wood and 20 coins.
std::vector<std::unique_ptr<ResourceModel>> Costs(int woodPaid, int woodPrice, int coinsPaid,
                                                  int coinsPrice) {
    std::vector<std::unique_ptr<ResourceModel>> costs;
    costs.push_back(
        std::make_unique<ResourceModel>(ResourceKind::Wood, 0, Vec3{}, Vec3{}, woodPaid, woodPrice));
    costs.push_back(
        std::make_unique<ResourceModel>(ResourceKind::Coins, 0, Vec3{}, Vec3{}, coinsPaid, coinsPrice));
    return costs;
}

// A closed building with its indicator of level, wood, coins and the ad sign.
class BuildingEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.CreateObject("Building");
        // The root stays inactive while its parts are assembled and is switched on last, so the
        // building becomes active only with its indicator and looks already in place.
        root.SetActive(false);
        auto& entry = root.AddComponent<BuildingSceneEntry>();
        GameObject& indicatorObject = world.CreateObject("ProgressIndicator", &root);
        indicator = &indicatorObject.AddComponent<ProgressIndicatorSceneEntry>();
        ProgressIndicatorSceneEntry::Parts parts;
        parts.level = &AddCounter(world, indicatorObject, "Level");
        parts.wood = &AddCounter(world, indicatorObject, "Wood");
        parts.coins = &AddCounter(world, indicatorObject, "Coins");
        // This order is the order along the row: level, then wood, then coins, with z rising from
        // one to the next.
        parts.layoutItems = {parts.level, parts.wood, parts.coins};
        parts.ads = &world.CreateObject("Ads", &indicatorObject);
        parts.ads->SetActive(false);
        indicator->SetParts(parts);
        entry.Configure(3, 1,
                        {&world.CreateObject("InProgressState", &root),
                         &world.CreateObject("ReadyState", &root), indicator});
        building = &entry;
        root.SetActive(true);
    }
    const ProgressIndicatorSceneEntry::Parts& Parts() const { return indicator->GetParts(); }
    // The first Text() gives the counter's WorldText, the second the string it displays.
    std::string Label(const ResourceIndicatorSceneEntry* item) const { return item->Text()->Text(); }
    // Local z, because the row is laid out along that axis relative to the indicator.
    float Z(const ResourceIndicatorSceneEntry* item) const { return item->GetTransform().LocalPosition().z; }
    // Tests move tweens on through this manager, so a punch ends exactly when Advance says so.
    engine::TweenManager& Tweens() { return world.Get<engine::TweenManager>(); }

    World world;
    // Both pointers borrow components held by the world and are null until SetUp has run.
    BuildingSceneEntry* building = nullptr;
    ProgressIndicatorSceneEntry* indicator = nullptr;
};

TEST_F(BuildingEntryTest, StartsWithTheIndicatorHidden) {
    EXPECT_FALSE(indicator->IsVisible());
    EXPECT_FALSE(building->IsProgressIndicatorAvailable());
}

TEST_F(BuildingEntryTest, ABuildingLockedByLevelShowsOnlyTheLevelItNeeds) {
    // The first flag tells whether the level is reached. While it is false, the unpaid costs stay
    // hidden and the label is the level passed in, 5.
    building->UpdateProgressIndicator(5, false, false, false, Costs(0, 40, 0, 20));
    EXPECT_TRUE(Parts().level->IsVisible());
    EXPECT_EQ(Label(Parts().level), "5");
    EXPECT_FALSE(Parts().wood->IsVisible());
    EXPECT_FALSE(Parts().coins->IsVisible());

    // The level is still passed as 5 but is hidden now that the flag is true. The labels show the
    // rest: 40 - 10 = 30 wood and 20 - 0 = 20 coins.
    building->UpdateProgressIndicator(5, true, false, false, Costs(10, 40, 0, 20));
    EXPECT_FALSE(Parts().level->IsVisible());
    EXPECT_EQ(Label(Parts().wood), "30");
    EXPECT_EQ(Label(Parts().coins), "20");
    EXPECT_TRUE(Parts().wood->IsVisible());
    EXPECT_TRUE(Parts().coins->IsVisible());
}

TEST_F(BuildingEntryTest, ABuildingOpenForAdsShowsTheCostsOnlyOnceAdsAreShown) {
    // The third flag turns the ad sign on and holds the costs back; the fourth releases them while
    // the sign stays.
    building->UpdateProgressIndicator(0, true, true, false, Costs(0, 40, 0, 20));
    EXPECT_TRUE(Parts().ads->IsActiveSelf());
    EXPECT_FALSE(Parts().wood->IsVisible());
    EXPECT_FALSE(Parts().coins->IsVisible());
    building->UpdateProgressIndicator(0, true, true, true, Costs(0, 40, 0, 20));
    EXPECT_TRUE(Parts().ads->IsActiveSelf());
    EXPECT_TRUE(Parts().wood->IsVisible());
    EXPECT_TRUE(Parts().coins->IsVisible());
}

// Whether the player can pay a cost off shows as a tick as well as the plate's colour, and each
// follows the player's counters and the sign's amounts both ways.
TEST_F(BuildingEntryTest, ACostThePlayerCanPayOffCarriesATickBesideItsPlate) {
    const engine::Color plate{0.1f, 0.1f, 0.1f, 0.7f};
    // Both plates get the same known colour before anything is marked, so that any later
    // difference comes from ShowPayable.
    for (ResourceIndicatorSceneEntry* item : {Parts().wood, Parts().coins}) {
        item->Text()->PlateColor = plate;
    }
    // Exact comparison of floats is right here: an unmarked plate must get back the very colour it
    // was given, not a close one.
    auto plain = [&](const ResourceIndicatorSceneEntry* item) {
        const engine::Color c = item->Text()->PlateColor;
        return c.r == plate.r && c.g == plate.g && c.b == plate.b && c.a == plate.a;
    };
    // 30 wood and 20 coins still to pay.
    building->UpdateProgressIndicator(0, true, false, false, Costs(10, 40, 0, 20));
    struct Case {
        int wood, coins;
        const char* woodLabel;
        const char* coinsLabel;
    };
    // The limit is inclusive and each cost looks at its own counter: 30 wood against 30 earns a
    // tick while 19 coins against 20 does not, and the next row swaps the two. Going from 30 to 29
    // wood also proves that a tick is taken away again.
    const Case cases[] = {{0, 0, "30", "20"},
                          {30, 19, "30 \xE2\x9C\x93", "20"},
                          {29, 20, "30", "20 \xE2\x9C\x93"},
                          {500, 500, "30 \xE2\x9C\x93", "20 \xE2\x9C\x93"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wood) + " wood, " + std::to_string(c.coins) + " coins");
        indicator->ShowPayable(c.wood, c.coins);
        EXPECT_EQ(Label(Parts().wood), c.woodLabel);
        EXPECT_EQ(Label(Parts().coins), c.coinsLabel);
        EXPECT_EQ(plain(Parts().wood), c.wood < 30);
        EXPECT_EQ(plain(Parts().coins), c.coins < 20);
    }
    // A payment keeps the tick on what is left; a cost paid off leaves the sign unmarked.
    building->UpdateProgressIndicator(0, true, false, false, Costs(35, 40, 20, 20));
    indicator->ShowPayable(500, 500);
    EXPECT_EQ(Label(Parts().wood), "5 \xE2\x9C\x93");
    EXPECT_FALSE(Parts().coins->IsPayable());
    // A building still locked by level shows no cost to pay.
    building->UpdateProgressIndicator(5, false, false, false, Costs(0, 40, 0, 20));
    indicator->ShowPayable(500, 500);
    EXPECT_FALSE(Parts().wood->IsPayable());
    EXPECT_TRUE(plain(Parts().wood));
}

TEST_F(BuildingEntryTest, TheVisibleItemsAreLaidOutInARowAndAPaidCostLeavesIt) {
    building->UpdateProgressIndicator(0, true, false, false, Costs(0, 40, 0, 20));
    // Two items: -0.5 and 0.5 with the default padding and size.
    EXPECT_FLOAT_EQ(Z(Parts().wood), -0.5f);
    EXPECT_FLOAT_EQ(Z(Parts().coins), 0.5f);
    // The coins are paid up: the wood sits alone at 0.05.
    building->UpdateProgressIndicator(0, true, false, false, Costs(0, 40, 20, 20));
    EXPECT_FALSE(Parts().coins->IsVisible());
    EXPECT_FLOAT_EQ(Z(Parts().wood), 0.05f);
    // All three shown.
    indicator->SetLevel(3);
    indicator->SetCoinsAmount(7);
    EXPECT_FLOAT_EQ(Z(Parts().level), -1.05f);
    // A small result left over from larger numbers can be off by more than the few units in the
    // last place that EXPECT_FLOAT_EQ accepts, hence a fixed tolerance.
    EXPECT_NEAR(Z(Parts().wood), -0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(Z(Parts().coins), 0.95f);
}

// SetAmount starts a punch only when the amount changes, while SetValue starts one on each call.
// Advancing by a second in between ends the running punch, so ActiveCount shows just what the
// latest call started.
TEST_F(BuildingEntryTest, TheSameAmountPunchesOnceWhileAStockCounterPunchesEveryTime) {
    ResourceIndicatorSceneEntry& wood = *Parts().wood;
    wood.SetAmount(3);
    EXPECT_EQ(Tweens().ActiveCount(), 1);
    Tweens().Advance(1.0f);
    wood.SetAmount(3);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
    wood.SetValue(3, 10);
    EXPECT_EQ(Label(&wood), "3/10");
    EXPECT_EQ(Tweens().ActiveCount(), 1);
    Tweens().Advance(1.0f);
    wood.SetValue(3, 10);
    EXPECT_EQ(Tweens().ActiveCount(), 1);
    EXPECT_EQ(wood.Amount(), 3) << "a stock counter leaves the amount alone";
}

TEST_F(BuildingEntryTest, ShowAndHideAnimateOnlyOnAChangeAndTheHideEndsHidden) {
    building->ShowProgressIndicator(true);
    EXPECT_TRUE(indicator->IsVisible());
    EXPECT_EQ(Tweens().ActiveCount(), 1);
    Tweens().Advance(1.0f);
    // The indicator is already shown, so a repeated show must start no tween.
    building->ShowProgressIndicator(true);
    EXPECT_EQ(Tweens().ActiveCount(), 0);

    building->HideProgressIndicator(true);
    EXPECT_TRUE(indicator->IsVisible()) << "visible while it punches";
    Tweens().Advance(1.0f);
    EXPECT_FALSE(indicator->IsVisible());

    // A show during a hide punch completes the hide first, then shows.
    building->ShowProgressIndicator(true);
    building->HideProgressIndicator(true);
    building->ShowProgressIndicator(true);
    EXPECT_TRUE(indicator->IsVisible());
    Tweens().Advance(1.0f);
    EXPECT_TRUE(indicator->IsVisible());
}

// The two looks exclude each other: each setter turns one object on and the other off, and both
// are checked after each switch.
TEST_F(BuildingEntryTest, TheTwoLooksFollowTheState) {
    building->SetReadyState();
    EXPECT_TRUE(building->IsReadyState());
    EXPECT_TRUE(building->GetLooks().readyState->IsActiveSelf());
    EXPECT_FALSE(building->GetLooks().inProgressState->IsActiveSelf());
    building->SetInProgressState();
    EXPECT_FALSE(building->IsReadyState());
    EXPECT_FALSE(building->GetLooks().readyState->IsActiveSelf());
    EXPECT_TRUE(building->GetLooks().inProgressState->IsActiveSelf());
}

// Holds a tree with four grade objects and a collider on its root. The collider depends on the
// number of grades shown, with the minimum set to 2: one grade leaves it off, three turn it on.
class TreeEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.CreateObject("Tree");
        tree = &root.AddComponent<TreeSceneEntry>();
        collider = &root.AddComponent<engine::BoxCollider>();
        TreeSceneEntry::Parts parts;
        for (int i = 0; i < 4; ++i) {
            parts.grades.push_back(&world.CreateObject("Grade" + std::to_string(i), &root));
        }
        parts.minCollidableGrade = 2;
        parts.collider = collider;
        tree->SetParts(parts);
    }
    // Counts the active grades without telling which they are, so a test that cares about the
    // order must look at a grade itself.
    int Shown() const {
        int shown = 0;
        for (const GameObject* grade : tree->GetParts().grades) {
            shown += grade->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    World world;
    TreeSceneEntry* tree = nullptr;
    engine::BoxCollider* collider = nullptr;
};

// The number shown is amount / maximum * 4, rounded up: 1 of 4 gives 1, 3 of 4 gives 3 and 0 gives
// none. Rounding up keeps something visible while any amount is left.
TEST_F(TreeEntryTest, GradesFollowTheAmountRoundedUpAndTheObstacleNeedsItsGrade) {
    tree->UpdateGrade(1, 4);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(tree->GetParts().grades[0]->IsActiveSelf());
    EXPECT_FALSE(collider->IsEnabled());
    tree->UpdateGrade(3, 4);
    EXPECT_EQ(Shown(), 3);
    EXPECT_TRUE(collider->IsEnabled());
    // 1 of 5 is 0.8 of a grade: rounded up, one shows.
    tree->UpdateGrade(1, 5);
    EXPECT_EQ(Shown(), 1);
    tree->UpdateGrade(4, 4);
    EXPECT_EQ(Shown(), 4);
    tree->UpdateGrade(0, 4);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(collider->IsEnabled());
}

// A maximum of zero cannot be divided by, so it counts as no grade whatever the amount. The tree
// is filled between the two checks, so that the second has four grades and a collider to turn off.
TEST_F(TreeEntryTest, AnEmptyMaximumShowsNoGrade) {
    tree->UpdateGrade(3, 0);
    EXPECT_EQ(Shown(), 0);
    tree->UpdateGrade(4, 4);
    tree->UpdateGrade(0, 0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(collider->IsEnabled());
}

// A progress file may hold an amount far beyond the tree's total: every grade shows, and one far
// below zero shows none, instead of the count overflowing on its way to an integer.
TEST_F(TreeEntryTest, AnAmountFarOutsideTheTotalShowsAllGradesOrNone) {
    // 2000000000 / 1 * 4 is 8000000000, more than a 32-bit integer holds, so the value has to be
    // limited to the range 0 to 4 before it is converted.
    tree->UpdateGrade(2000000000, 1);
    EXPECT_EQ(Shown(), 4);
    EXPECT_TRUE(collider->IsEnabled());
    tree->UpdateGrade(-2000000000, 1);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(collider->IsEnabled());
}

TEST(DropEntryTest, AJumpDuringAJumpCompletesTheFirstBeforeTheSecondStartsAtItsOwnStart) {
    World world;
    GameObject& object = world.CreateObject("Drop");
    object.SetTag("DropWood");
    auto& drop = object.AddComponent<DropSceneEntry>();
    EXPECT_EQ(drop.Tag(), "DropWood");
    int firstDone = 0;
    int secondDone = 0;
    drop.Jump({0, 0, 0}, {4, 0, 0}, 1.0f, 1.0f, [&] { ++firstDone; });
    world.Get<engine::TweenManager>().Advance(0.5f);
    drop.Jump({10, 0, 0}, {12, 0, 0}, 1.0f, 1.0f, [&] { ++secondDone; });
    // No time has passed since the second Jump, so the first callback must have run inside that
    // call. The drop then stands at the new start, x = 10, not at the first jump's end, x = 4.
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(drop.Position(), (Vec3{10, 0, 0}));
    // Goes well past the end of the second jump; the first callback must not run again.
    world.Get<engine::TweenManager>().Advance(1.5f);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 1);
    EXPECT_FALSE(drop.IsJumping());
    EXPECT_NEAR(drop.Position().x, 12.0f, 1e-4f);
}

TEST(TutorialArrowEntryTest, AnArrowHoversOverWhatIsBelowAndStopsWhenHidden) {
    World world;
    GameObject& ground = world.CreateObject("Ground");
    // The box is 2 high and centred at y = -1, so its top is at -1 + 1 = 0. It reaches 2 to each
    // side in x and z, which puts (1, 1) over it and (10, 10) outside.
    ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    ground.AddComponent<engine::BoxCollider>(Vec3{}, Vec3{4, 2, 4});
    GameObject& object = world.CreateObject("Arrow");
    auto& entry = object.AddComponent<TutorialArrowSceneEntry>();
    GameObject& arrow = world.CreateObject("Arrow", &object);
    entry.SetArrow(&arrow);

    entry.Place({1.0f, 0.0f, 1.0f});
    EXPECT_NEAR(arrow.GetTransform().Position().y, 1.0f, 1e-4f) << "one above the ground's top";
    EXPECT_TRUE(entry.IsAnimating());
    entry.Place({10.0f, 0.0f, 10.0f});
    EXPECT_NEAR(arrow.GetTransform().Position().y, 2.0f, 1e-4f) << "two above the point over nothing";

    // Place left the hover animation running; hiding the arrow has to end it too.
    entry.SetIsVisible(false);
    EXPECT_FALSE(entry.IsAnimating());
}

} // namespace
