/*
 * Checks the analytics events from the game's commands down to the lines written in the data
 * directory. A test fills in a command of the shared context and executes it; the analytics
 * service appends the version and game time, and the provider logs the event by name. The tests
 * read back either the JSON lines or the captured log. A last test drives a manager of its own to
 * observe initialisation from the start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/platform/Platform.h"
#include "models/OfferKind.h"
#include "models/UpgradeKind.h"
#include "services/AnalyticsManager.h"
#include "services/SendActivateBuildingAnalyticsCommand.h"
#include "services/SendActivateOfferAnalyticsCommand.h"
#include "services/SendCollectResourceAnalyticsCommand.h"
#include "services/SendCollectSawmillResourcesAnalyticsCommand.h"
#include "services/SendCompleteUpgradeAnalyticsCommand.h"
#include "services/SendOpenBuildingAnalyticsCommand.h"
#include "services/SendPresentOfferAnalyticsCommand.h"
#include "world/BuildingKind.h"
#include "world/ResourceKind.h"

namespace {

class AnalyticsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Shared();
        // Time stands still from here on, so each event carries the same GameTime; 12.5 is a whole
        // number of 1/8 s frames and prints without rounding.
        StepUntil(12.5f);
    }
    // The tail every event carries: the version, then the game time.
    std::string Common() {
        // Starts with a comma and closes both JSON objects, so the expected strings in the tests
        // stop right after their last own parameter.
        return ", \"AppVersion\": \"" + Platform().Version() + "\", \"GameTime\": \"12.5\"}}";
    }
    // Reads the whole file again on each call, so it sees an event as soon as the sending call has
    // written it. Without events it gives an empty string, which fails the comparison instead of
    // reading past the end.
    std::string LastLine() const {
        std::vector<std::string> lines = AnalyticsLines();
        return lines.empty() ? std::string() : lines.back();
    }
};

// One row of the table: send sets up and executes a command, expected is the line up to the common
// tail, and name only labels a failure.
struct EventCase {
    const char* name;
    std::function<void(CrossContext&)> send;
    std::string expected;
};

TEST_F(AnalyticsTest, EachCommandSendsItsEventWithItsParametersInOrder) {
    // A context keeps one object per command, and its fields stay from one case to the next, so
    // each case sets those its line depends on.
    const std::vector<EventCase> cases = {
        {"OpenBuilding",
         [](CrossContext& c) {
             c.SendOpenBuildingAnalyticsCommand->Kind = BuildingKind::Sawmill;
             c.SendOpenBuildingAnalyticsCommand->Id = 7;
             c.SendOpenBuildingAnalyticsCommand->Execute();
         },
         R"({"event": "OpenBuilding", "params": {"Kind": "Sawmill", "Id": "7")"},
        {"ActivateBuilding",
         [](CrossContext& c) {
             c.SendActivateBuildingAnalyticsCommand->Kind = BuildingKind::UpgradeShop;
             c.SendActivateBuildingAnalyticsCommand->Id = -2;
             c.SendActivateBuildingAnalyticsCommand->Execute();
         },
         R"({"event": "ActivateBuilding", "params": {"Kind": "UpgradeShop", "Id": "-2")"},
        {"PresentOffer",
         [](CrossContext& c) {
             c.SendPresentOfferAnalyticsCommand->Kind = OfferKind::GoldenAxeForTime;
             c.SendPresentOfferAnalyticsCommand->Execute();
         },
         R"({"event": "PresentOffer", "params": {"Kind": "GoldenAxeForTime")"},
        {"ActivateOffer",
         [](CrossContext& c) {
             c.SendActivateOfferAnalyticsCommand->Kind = OfferKind::DoubleTreasureChest;
             // The flag is not sent as a boolean: it becomes the State text, here Accepted.
             c.SendActivateOfferAnalyticsCommand->IsAccepted = true;
             c.SendActivateOfferAnalyticsCommand->Execute();
         },
         R"({"event": "ActivateOffer", "params": {"Kind": "DoubleTreasureChest", "State": "Accepted")"},
        {"CollectSawmillResources",
         [](CrossContext& c) {
             c.SendCollectSawmillResourcesAnalyticsCommand->Amount = 35;
             c.SendCollectSawmillResourcesAnalyticsCommand->Execute();
         },
         R"({"event": "CollectSawmillResources", "params": {"Amount": "35")"},
        {"CompleteUpgrade",
         [](CrossContext& c) {
             c.SendCompleteUpgradeAnalyticsCommand->Kind = UpgradeKind::DropMagnet;
             c.SendCompleteUpgradeAnalyticsCommand->Level = 2;
             // Booleans go out as the texts False and True with a capital, and numbers are quoted
             // as well: each parameter value is a string.
             c.SendCompleteUpgradeAnalyticsCommand->IsPaid = false;
             c.SendCompleteUpgradeAnalyticsCommand->Execute();
         },
         R"({"event": "CompleteUpgrade", "params": {"Kind": "DropMagnet", "Level": "2", "IsPaid": "False")"},
        {"CompleteUpgradePaid",
         [](CrossContext& c) {
             c.SendCompleteUpgradeAnalyticsCommand->Kind = UpgradeKind::SawmillCapacity;
             c.SendCompleteUpgradeAnalyticsCommand->Level = 11;
             c.SendCompleteUpgradeAnalyticsCommand->IsPaid = true;
             c.SendCompleteUpgradeAnalyticsCommand->Execute();
         },
         R"({"event": "CompleteUpgrade", "params": {"Kind": "SawmillCapacity", "Level": "11", "IsPaid": "True")"},
        {"CollectResource",
         [](CrossContext& c) {
             c.CollectResource->Kind = ResourceKind::Tree;
             // The field is TotalAmount, but the event names the parameter Amount.
             c.CollectResource->TotalAmount = 120;
             c.CollectResource->Execute();
         },
         R"({"event": "CollectResource", "params": {"Kind": "Tree", "Amount": "120")"},
        {"UnknownKind",
         [](CrossContext& c) {
             // A value without a name is sent as its number, so the event still goes out and shows
             // what was wrong with it.
             c.SendOpenBuildingAnalyticsCommand->Kind = static_cast<BuildingKind>(42);
             c.SendOpenBuildingAnalyticsCommand->Id = 1;
             c.SendOpenBuildingAnalyticsCommand->Execute();
         },
         R"({"event": "OpenBuilding", "params": {"Kind": "42", "Id": "1")"},
    };
    for (const EventCase& c : cases) {
        c.send(Shared());
        EXPECT_EQ(LastLine(), c.expected + Common()) << c.name;
    }
    // Also proves that start-up and the 12.5 s before the cases sent no event of their own.
    EXPECT_EQ(AnalyticsLines().size(), cases.size()) << "one line per event";
}

// The command is reused, so an outcome left set would leak into the next offer. The third send
// sets neither flag and must read Pending; the fourth sets both, and Accepted wins over Declined.
TEST_F(AnalyticsTest, TheOfferOutcomeFlagsAreClearedAfterEverySend) {
    SendActivateOfferAnalyticsCommand& command = *Shared().SendActivateOfferAnalyticsCommand;
    command.Kind = OfferKind::LongAxeForTime;
    command.IsAccepted = true;
    command.Execute();
    EXPECT_FALSE(command.IsAccepted);
    command.IsDeclined = true;
    command.Execute();
    EXPECT_FALSE(command.IsDeclined);
    command.Execute();
    command.IsAccepted = true;
    command.IsDeclined = true;
    command.Execute();

    std::vector<std::string> states;
    for (const std::string& line : AnalyticsLines()) {
        const auto at = line.find("\"State\": \"");
        // The searched text is 10 characters long, so at + 10 is where the value starts; the next
        // quote ends it, and the difference is its length.
        states.push_back(line.substr(at + 10, line.find('"', at + 10) - at - 10));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Accepted", "Declined", "Pending", "Accepted"}));
}

TEST_F(AnalyticsTest, TheProviderLogsEveryEventByName) {
    engine::LogCapture log(WorldLog());
    // Kind and amount are left as they are, because only the event names are counted here.
    Shared().SendPresentOfferAnalyticsCommand->Execute();
    Shared().CollectResource->Execute();
    EXPECT_EQ(log.Count("Flurry Log Event PresentOffer"), 1);
    EXPECT_EQ(log.Count("Flurry Log Event CollectResource"), 1);
}

TEST_F(AnalyticsTest, TheServiceAddsVersionAndTimeToTheCallersMapAndStartsOnce) {
    engine::LogCapture log(WorldLog());
    IAnalyticsManager& analytics = *Shared().AnalyticsManager;
    analytics.Init();
    EXPECT_EQ(log.Count("Flurry Initialized"), 0) << "already initialised by the shared context";

    // The version is the one the game gave its world's platform.
    engine::AppIdentity identity = Platform().Identity();
    identity.version = "2.3.4";
    Platform().SetIdentity(identity);
    AnalyticsParameterList parameters{{"Custom", "x"}};
    analytics.LogEvent("Custom", parameters);
    // LogEvent extends the caller's own list: the custom entry stays first, followed by AppVersion
    // and GameTime.
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[1], (AnalyticsParameterList::Parameter{"AppVersion", "2.3.4"}));
    EXPECT_EQ(parameters[2], (AnalyticsParameterList::Parameter{"GameTime", "12.5"}));

    analytics.Dispose();
    EXPECT_FALSE(analytics.IsInitialized());
    // Disposing only ends the initialised state; it does not block sending, so callers need not
    // check IsInitialized first.
    analytics.LogEvent("AfterDispose", parameters);
    EXPECT_EQ(log.Count("Flurry Log Event AfterDispose"), 1) << "events are sent whatever the state";
}

TEST_F(AnalyticsTest, TheInitialisationCallbacksHearTheProviderOnce) {
    // The callback is bound to this object's address, so it is declared before the manager and
    // therefore outlives it.
    struct Witness {
        std::vector<std::string> calls;
        void OnInitialized(bool success, std::string_view error) {
            calls.push_back((success ? "ok '" : "failed '") + std::string(error) + "'");
        }
    } witness;
    // The shared manager is already initialised and would report nothing more, hence a fresh one,
    // subscribed to before its first Init.
    AnalyticsManager analytics(Shared());
    analytics.SubscribeOnInitialized(
        IAnalyticsManager::InitializedCallback::Bind<&Witness::OnInitialized>(&witness));
    analytics.Init();
    analytics.Init();
    EXPECT_TRUE(analytics.IsInitialized());
    // Two Init calls give one report, and success comes with an empty error text.
    EXPECT_EQ(witness.calls, (std::vector<std::string>{"ok ''"}));
}

} // namespace
