/*
 * Checks the findings that CheckGameConfig reports about a world document. A small world without
 * faults serves as the base: one test proves that it yields no findings, and the table test then
 * spoils a new copy of it for each case and compares the complete list of findings, texts and
 * order included. The last test reads the shipped GameConfig.dat and asks both for no findings and
 * for a minimum of content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DocumentKinds.h"
#include "persistence/GameConfigCheck.h"
#include "persistence/GameConfigService.h"

namespace {

using namespace document_kinds;

// Two islands joined by a bridge, a shop, a tree and a chest, a two-phase tutorial: clean.
GameConfig CleanWorld() {
    // The cases below reach into these lists by index, so their order matters: Buildings[1] is the
    // bridge with Coins as its second cost, Buildings[3] is the shop, and Resources[1] is the
    // chest. The entries start with their id, followed by their kind.
    GameConfig config;
    config.Resources = {{1, Tree, 5, {}, {}}, {1, Chest, 9, {}, {}}};
    config.Buildings = {{1, Island, {}, {}, 0, false, {}},
                        {1, Bridge, {}, {}, 2, false, {{0, Wood, 40, {}, {}}, {0, Coins, 10, {}, {}}}},
                        {2, Island, {}, {}, 0, false, {}},
                        {1, ExchangeShop, {}, {}, 0, false, {{0, Wood, 20, {}, {}}}}};
    // A pairing reads as kind, origin kind and id, revealed kind and id. From Island-1 the chain
    // leads to the tree and the bridge, from the bridge to Island-2, and from there to the shop
    // and the chest, so nothing stays unrevealed.
    config.PairedConfigs = {{ToResource, Island, 1, Tree, 1},
                            {ToBuilding, Island, 1, Bridge, 1},
                            {ToBuilding, Bridge, 1, Island, 2},
                            {ToBuilding, Island, 2, ExchangeShop, 1},
                            {ToResource, Island, 2, Chest, 1}};
    // Actions are written as id, kind, target type, target kind, target id and duration. The first
    // one, {1, 3, 0, Island, 1, 0}, opens Island-1; the one in phase 2 focuses the camera on
    // Bridge-1 for 2.5 seconds.
    config.TutorialPhases = {
        {1, {{1, 3, 0, Island, 1, 0}, {2, 0, 1, Tree, 1, 0}, {3, 4, 3, 0, 0, 0}}, {{1, 0, Tree, 1, false}}},
        {2,
         {{1, 1, 0, Bridge, 1, 2.5f}},
         {{1, 1, Bridge, 1, false}, {2, 3, 0, 2, false}, {3, 2, 0, 0, false}}}};
    config.ExchangeWoodRate = 8;
    config.ExchangeCoinRate = 4;
    // Two levels of each kind, as the economy of a new game.
    for (int kind = 0; kind < 4; ++kind) {
        // Kind and level decide the index: level 1 of a kind lands at 2 x kind and level 2 right
        // after it, so Upgrades[1] is AxeForce-2. The value equals the level, which keeps a higher
        // level worth more than a lower one.
        config.Upgrades.push_back({kind, 1, 1.0f, 100, true});
        config.Upgrades.push_back({kind, 2, 2.0f, 150, false});
    }
    return config;
}

// Upgrade kinds have their own numbering, apart from the kinds of buildings and resources. Kind 3,
// SawmillCapacity, has no constant here.
constexpr int AxeForce = 0, DropMagnet = 1, SawmillRate = 2;

TEST(GameConfigCheckTest, ACleanWorldHasNoFindings) {
    // The other cases depend on this: a finding in the base world would turn up in their lists
    // too.
    EXPECT_TRUE(CheckGameConfig(CleanWorld()).empty());
}

TEST(GameConfigCheckTest, EachKindOfFaultIsReportedOnItsOwnLine) {
    // A case has a name for the failure message, a function that spoils the world and the exact
    // findings expected. The findings follow the checker's order, which is not the order in which
    // the faults are added.
    const struct {
        const char* name;
        std::function<void(GameConfig&)> spoil;
        std::vector<std::string> findings;
    } cases[] = {
        {"missing origin",
         [](GameConfig& c) {
             // Tree-1 is still revealed by Island-1, so the missing origin is the only finding.
             c.PairedConfigs.push_back({ToResource, Island, 4, Tree, 1});
         },
         {"Pairing Island-4 -> Tree-1: the origin building Island-4 does not exist"}},
        {"missing revealed building",
         [](GameConfig& c) {
             // The plain 3 is the building kind Sawmill.
             c.PairedConfigs.push_back({ToBuilding, Island, 2, 3, 7});
         },
         {"Pairing Island-2 -> Sawmill-7: the revealed building Sawmill-7 does not exist"}},
        {"unknown pairing kind",
         [](GameConfig& c) {
             c.PairedConfigs.push_back({6, Island, 1, Tree, 1});
         },
         {"Pairing of Island-1 has the unknown kind 6 and reveals nothing"}},
        {"duplicate keys",
         [](GameConfig& c) {
             c.Resources.push_back({1, Tree, 8, {}, {}});
             c.Buildings.push_back({1, Bridge, {}, {}, 0, false, {}});
             // The repeated phase is empty, so merging it into the first adds no finding beyond
             // the repetition itself.
             c.TutorialPhases.push_back({2, {}, {}});
             // Only the id, the first number, has to repeat. This action has another kind than the
             // existing action 2 and still counts as its duplicate.
             c.TutorialPhases[0].Actions.push_back({2, 4, 3, 0, 0, 0});
             c.TutorialPhases[0].Conditions.push_back({1, 3, 0, 2, false});
         },
         {"Resource Tree-1 occurs twice; the game keeps the first",
          "Building Bridge-1 occurs twice; the game keeps the first",
          "Tutorial phase 1, action 2 occurs twice; the game keeps the first",
          "Tutorial phase 1, condition 1 occurs twice; the game keeps the first",
          "Tutorial phase 2 occurs twice; the game merges the second into the first"}},
        {"unrevealed building and resource",
         [](GameConfig& c) {
             // Both entries are valid in themselves, but no pairing names them, so the player
             // could never get to them.
             c.Buildings.push_back({3, Island, {}, {}, 0, false, {}});
             c.Resources.push_back({2, Tree, 5, {}, {}});
         },
         {"Building Island-3 is never revealed: no pairing chain from Island-1 leads to it",
          "Resource Tree-2 is never revealed: no pairing chain from Island-1 leads to it"}},
        {"gap in the phases",
         [](GameConfig& c) {
             // Phases are followed by number: after 2 comes 3, and since that is missing, 4 is out
             // of reach.
             c.TutorialPhases.push_back({4, {}, {}});
         },
         {"Tutorial phase 4 is never reached: the chain of phases ends at 2 (no phase 3)"}},
        {"missing action and condition targets",
         [](GameConfig& c) {
             // The new ids go on after the existing 1 to 3, so that no duplicate finding mixes
             // with the ones under test.
             c.TutorialPhases[0].Actions.push_back({4, 0, 1, Tree, 9, 0});
             c.TutorialPhases[0].Actions.push_back({5, 1, 2, 0, 0, 1});
             c.TutorialPhases[0].Actions.push_back({6, 3, 1, Tree, 1, 0});
             c.TutorialPhases[0].Actions.push_back({7, 9, 0, 0, 0, 0});
             c.TutorialPhases[1].Conditions.push_back({4, 1, Island, 8, false});
             c.TutorialPhases[1].Conditions.push_back({5, 2, 11, 0, false});
             // An unknown condition is worse than an unknown action: the action is completed
             // without effect, while the condition is never satisfied and keeps the phase from
             // ending.
             c.TutorialPhases[1].Conditions.push_back({6, 7, 0, 0, false});
         },
         {"Tutorial phase 1, action 4 (MarkArrow): the resource Tree-9 does not exist",
          "Tutorial phase 1, action 5 (FocusCamera) aims at a Drop; the camera then looks at the world "
          "origin",
          "Tutorial phase 1, action 6 (Open) aims at a Resource and opens nothing; only buildings open",
          "Tutorial phase 1, action 7 has the unknown kind 9: it is completed without effect",
          "Tutorial phase 2, condition 4 (OpenBuilding): the building Island-8 does not exist",
          "Tutorial phase 2, condition 5 (PickupDrop): 11 is no kind of drop",
          "Tutorial phase 2, condition 6 has the unknown kind 7: it is never satisfied, so phase 2 never "
          "ends"}},
        {"costs and amounts",
         [](GameConfig& c) {
             // The shop is spoiled before the bridge, yet the bridge is reported first, because
             // buildings are checked in the order of the document, and after the resources.
             c.Buildings[3].Costs.push_back({0, Tree, 5, {}, {}});
             c.Buildings[1].Costs[1].Amount = -10;
             c.Resources[0].Amount = -1;
             c.Resources[1].Amount = 2;
         },
         {"Resource Tree-1 holds -1 wood: it stands empty",
          "Resource ChestWood-1 holds 2 wood; a chest holds at least 3",
          "Building Bridge-1 has a negative price -10 of Coins: it counts as paid",
          "Building ExchangeShop-1 costs 5 of kind Tree; only Wood and Coins can be paid"}},
        {"exchange rates",
         [](GameConfig& c) {
             c.ExchangeWoodRate = 0;
             c.ExchangeCoinRate = -2;
         },
         {"ExchangeWoodRate is 0: an exchange takes from 1 to 1000000 wood",
          "ExchangeCoinRate is -2: an exchange gives from 1 to 1000000 coins"}},
        {"exchange rates that would overflow a lot",
         [](GameConfig& c) {
             // The first value beyond the limit and the largest int test the upper end, as 0 and
             // -2 tested the lower end in the case before.
             c.ExchangeWoodRate = 1'000'001;
             c.ExchangeCoinRate = 2'147'483'647;
         },
         {"ExchangeWoodRate is 1000001: an exchange takes from 1 to 1000000 wood",
          "ExchangeCoinRate is 2147483647: an exchange gives from 1 to 1000000 coins"}},
        {"places, directions and durations that are no numbers",
         [](GameConfig& c) {
             // One spoiled component is enough; the finding prints the whole vector, so the
             // maintainer of a document can see which part is wrong.
             c.Resources[0].Position.y = std::numeric_limits<float>::quiet_NaN();
             c.Buildings[1].Forward.x = -std::numeric_limits<float>::infinity();
             c.TutorialPhases[1].Actions[0].Duration = std::numeric_limits<float>::infinity();
         },
         {"Resource Tree-1 stands at (0, nan, 0); a position is finite",
          "Building Bridge-1 faces (-inf, 0, 0); a direction is finite",
          "Tutorial phase 2, action 1 lasts inf seconds; a duration is finite"}},
        {"upgrade levels",
         [](GameConfig& c) {
             // Removing the two DropMagnet levels moves the later entries down by two. Index 5 in
             // the next line is therefore SawmillCapacity-2 and no longer SawmillRate-2.
             std::erase_if(c.Upgrades, [](const UpgradeConfig& u) { return u.Kind == DropMagnet; });
             // Values are applied as whole numbers, so 0.5 becomes 0 and would take away what
             // level 1 gave.
             c.Upgrades[5].Value = 0.5f;
             c.Upgrades.push_back({7, 2, 2.0f, 10, false});
             // One entry can give several findings: this one is reported for its level 0 and again
             // for its price of -5.
             c.Upgrades.push_back({AxeForce, 0, 1.0f, -5, false});
             c.Upgrades.push_back({AxeForce, 2, 2.0f, 10, false});
             c.Upgrades.push_back({AxeForce, 3, 1.5f, 10, false});
             // Level 3 is missing, so the levels on sale stop at 2 and level 4 cannot be reached.
             c.Upgrades.push_back({SawmillRate, 4, 4.0f, 500, false});
         },
         {"Upgrade 7-2 has no known kind", "Upgrade AxeForce-0 has the level 0; levels count from 1",
          "Upgrade AxeForce-0 has a negative price -5",
          "Upgrade AxeForce-2 occurs twice; the game keeps the first",
          "Upgrade AxeForce-3 is worth less than AxeForce-2",
          "Upgrades list no DropMagnet-1: a new game owns no DropMagnet level and the shop never shows it",
          "Upgrade SawmillRate-4 is never sold: the SawmillRate levels stop at 2",
          "Upgrade SawmillCapacity-2 has the value 0.5, applied as 0: it would take the SawmillCapacity "
          "away"}},
        // Applied as the largest whole number, as the game applies it.
        {"a level worth more than a whole number holds",
         [](GameConfig& c) { c.Upgrades[1].Value = 3.4e38f; },
         {}},
        {"target types that name nothing, whatever the action",
         [](GameConfig& c) {
             // The target Tree-1 exists and the action kinds are known, so the findings can only
             // come from the target types 5, 9 and -1, which lie on both sides of the valid 0 to
             // 3.
             c.TutorialPhases[0].Actions.push_back({4, 0, 5, Tree, 1, 0});
             c.TutorialPhases[0].Actions.push_back({5, 1, 9, Tree, 1, 0});
             c.TutorialPhases[1].Actions.push_back({2, 2, -1, 0, 0, 0});
         },
         {"Tutorial phase 1, action 4 has the unknown target type 5; the game knows 0 to 3",
          "Tutorial phase 1, action 5 has the unknown target type 9; the game knows 0 to 3",
          "Tutorial phase 2, action 2 has the unknown target type -1; the game knows 0 to 3"}},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps the faults of one out of the next.
        GameConfig config = CleanWorld();
        c.spoil(config);
        EXPECT_EQ(CheckGameConfig(config), c.findings) << c.name;
    }
}

TEST(GameConfigCheckTest, TheShippedWorldIsCleanAndBigEnough) {
    const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
    // Has to stop the test here, since building a path from a null pointer is undefined.
    ASSERT_NE(content, nullptr);
    GameConfig world = GameConfigService::ReadFile(std::filesystem::path(content) / "GameConfig.dat");
    // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
    // print the findings.
    EXPECT_EQ(CheckGameConfig(world), std::vector<std::string>{});

    auto count = [&](int kind) {
        int n = 0;
        for (const BuildingConfig& b : world.Buildings) {
            // The comparison adds 1 for a match and 0 otherwise.
            n += b.Kind == kind;
        }
        return n;
    };
    EXPECT_GE(count(Island), 6);
    // One bridge for each island after the first: six islands need five.
    EXPECT_EQ(count(Bridge), count(Island) - 1);
    EXPECT_GE(count(ExchangeShop), 1);
    EXPECT_GE(count(3), 2) << "sawmills";
    EXPECT_GE(count(2), 1) << "upgrade shops";
    EXPECT_GE(count(5), 1) << "wells";
    EXPECT_GE(world.TutorialPhases.size(), 5u);
    std::vector<bool> actions(5), conditions(4);
    for (const TutorialPhaseConfig& phase : world.TutorialPhases) {
        for (const TutorialActionConfig& a : phase.Actions) {
            // at() throws for a kind outside the list, where plain indexing would write past its
            // end. A negative kind turns into a huge index and throws as well.
            actions.at(static_cast<std::size_t>(a.Kind)) = true;
        }
        for (const TutorialConditionConfig& c : phase.Conditions) {
            conditions.at(static_cast<std::size_t>(c.Kind)) = true;
        }
    }
    // Kind 2 is left out, so the shipped tutorial may do without it, while all four condition
    // kinds have to occur.
    for (std::size_t kind : {0u, 1u, 3u, 4u}) {
        EXPECT_TRUE(actions[kind]) << "action kind " << kind;
    }
    EXPECT_EQ(conditions, std::vector<bool>(4, true));
    // Every island holds trees and wood chests of its own.
    for (int island = 1; island <= count(Island); ++island) {
        int trees = 0, chests = 0;
        for (const ConfigPair& p : world.PairedConfigs) {
            if (p.Kind == ToResource && p.OriginKind == Island && p.OriginId == island) {
                trees += p.PairedKind == Tree;
                chests += p.PairedKind == Chest;
            }
        }
        EXPECT_GE(trees, 3) << "island " << island;
        EXPECT_GE(chests, 2) << "island " << island;
    }
}

} // namespace
