/*
 * Checks how a persona changes the bot's choice of target, how it answers offers, and that dice
 * repeat for a seed. The target test adjusts a small view for each case and asks ChooseNextTarget
 * with no persona given, with the efficient one and with the one under test. Names go through
 * Persona::Parse, which gives nothing for an unknown one.
 */
#include <gtest/gtest.h>

#include "BotViews.h"
#include "app/autoplay/Persona.h"

using namespace botviews;

namespace {

const TargetKey Exchange = BuildingTargetKey(TargetKind::Exchange, BuildingKind::ExchangeShop, 1);
const TargetKey UpgradeShop = BuildingTargetKey(TargetKind::UpgradeShop, BuildingKind::UpgradeShop, 1);

// The first island with an open upgrade shop and an open sawmill.
BotView WithShopAndSawmill() {
    // The additions are appended after the island, exchange shop and bridge, so the bridge stays
    // at index 2, where the target test reaches for it.
    BotView view = FirstIsland();
    BotBuilding shop = Building(BuildingKind::UpgradeShop, 1, {34, 0, 3.5f}, {0, 0, 1}, 1, 0, 0);
    shop.isOpen = true;
    BotBuilding sawmill = Building(BuildingKind::Sawmill, 1, {-20, 0, 0}, {0, 0, 1}, 1, 0, 0);
    sawmill.isOpen = true;
    view.buildings.push_back(shop);
    view.buildings.push_back(sawmill);
    view.cheapestUpgradePrice = 50;
    return view;
}

Persona Named(const char* name) {
    // An unknown name fails the test but still yields a default persona, so the empty optional is
    // not read.
    const std::optional<Persona> persona = Persona::Parse(name);
    EXPECT_TRUE(persona) << name;
    return persona.value_or(Persona{});
}

} // namespace

// Each persona leaves out its one thing and chooses as the efficient bot does everywhere else.
TEST(Persona, LeavesOutWhatThatPlayerDoesNotDo) {
    struct Case {
        const char* scene;
        int wood;
        int coins;
        float sinceLastTree;
        TargetKey efficient;
        const char* persona;
        TargetKey chosen;
    };
    // The idle rows show its limits: 10 seconds after a tree it picks nothing, 400 seconds after
    // it chops again, and with 60 coins for an upgrade priced at 50 it goes to the shop even at
    // 10.
    const Case cases[] = {
        // The bridge takes coins it lacks; the spare wood covers them.
        {"exchange for the bridge's coins", 200, 0, 0.0f, Exchange, "no-exchange", TreeKey(1)},
        {"coins for an upgrade", 0, 60, 0.0f, UpgradeShop, "no-upgrades", TreeKey(1)},
        {"a tree just chopped, the sawmill working", 0, 0, 10.0f, TreeKey(1), "idle", TargetKey{}},
        {"a tree long ago", 0, 0, 400.0f, TreeKey(1), "idle", TreeKey(1)},
        {"an upgrade for the idle one", 0, 60, 10.0f, UpgradeShop, "idle", UpgradeShop},
        {"exchange for the decliner", 200, 0, 0.0f, Exchange, "decliner", Exchange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        BotView view = WithShopAndSawmill();
        // With 200 wood and 40 due on the bridge, 160 is spare to exchange for the 40 coins now
        // due.
        view.buildings[2].coinsDue = 40;
        view.level = 2;
        view.wood = c.wood;
        view.coins = c.coins;
        BotMemory memory;
        memory.lastUpgradeShopVisit = view.time - 60.0f;
        // The view's time is 100, so a tree 400 seconds ago is stored as -300.
        memory.lastTreeChosen = view.time - c.sinceLastTree;
        EXPECT_EQ(ChooseNextTarget(view, memory), c.efficient);
        EXPECT_EQ(ChooseNextTarget(view, memory, Named("efficient")), c.efficient);
        EXPECT_EQ(ChooseNextTarget(view, memory, Named(c.persona)), c.chosen);
    }
}

TEST(Persona, NamesAndOfferAnswers) {
    for (const std::string& name : Persona::Names()) {
        EXPECT_EQ(Named(name.c_str()).Name(), name);
    }
    EXPECT_FALSE(Persona::Parse("speedrunner"));
    EXPECT_EQ(Persona{}.Name(), std::string("efficient"));
    EXPECT_EQ(Named("decliner").Offers(), OfferAnswer::Never);
    EXPECT_EQ(Named("watcher").Offers(), OfferAnswer::Always);
    EXPECT_EQ(Named("casual").Offers(), OfferAnswer::AtRandom);
    EXPECT_FALSE(Named("decliner").TakesFreeUpgrades());
}

// The same seed draws the same lots; another seed others, all within [0, 1).
TEST(Persona, DiceAreSeeded) {
    BotDice a(7), b(7), c(8);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        const double x = a.Next();
        EXPECT_EQ(x, b.Next());
        // Each of the three draws once a turn, so the same draw is compared throughout; the bound
        // of 90 below leaves room for chance matches.
        differ += x != c.Next() ? 1 : 0;
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    EXPECT_GT(differ, 90);
}
