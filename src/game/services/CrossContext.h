#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/ContextBase.h"

// Held through pointers, so including the context costs none of their headers.
class IAnalyticsManager;
class IAdsManager;
class CrossContextModel;
class ShowInterstitialCommand;
class ShowRewardedVideoCommand;
class SendOpenBuildingAnalyticsCommand;
class SendActivateBuildingAnalyticsCommand;
class SendPresentOfferAnalyticsCommand;
class SendActivateOfferAnalyticsCommand;
class SendCollectSawmillResourcesAnalyticsCommand;
class SendCompleteUpgradeAnalyticsCommand;
class SendCollectResourceAnalyticsCommand;

// The one long-lived context of the application: created on first use, survives scene loads, and
// owns what outlives a game scene: the analytics and ad services, the ad timing model, the two
// commands that show advertisements and the analytics event commands.
class CrossContext : public CrossContextBase {
public:
    // The tag (and name) of the object that carries the instance.
    static constexpr std::string_view ObjectTag = "CrossContext";

    CrossContext();
    ~CrossContext() override;

    // FindInstance(), else CreateInstance(); every call searches again.
    static CrossContext& SharedInstance(engine::World& world);
    // The CrossContext of the root object tagged "CrossContext", or nullptr.
    static CrossContext* FindInstance(engine::World& world);
    // A new persistent object "CrossContext" with a new CrossContext, whose creation step runs at once.
    static CrossContext& CreateInstance(engine::World& world);

    // Set once by the creation step, in this order.
    std::unique_ptr<IAnalyticsManager> AnalyticsManager;
    std::unique_ptr<IAdsManager> AdsManager;
    std::unique_ptr<::CrossContextModel> CrossContextModel;
    std::unique_ptr<::ShowInterstitialCommand> ShowInterstitialCommand;
    std::unique_ptr<::ShowRewardedVideoCommand> ShowRewardedVideoCommand;
    std::unique_ptr<::SendOpenBuildingAnalyticsCommand> SendOpenBuildingAnalyticsCommand;
    std::unique_ptr<::SendActivateBuildingAnalyticsCommand> SendActivateBuildingAnalyticsCommand;
    std::unique_ptr<::SendPresentOfferAnalyticsCommand> SendPresentOfferAnalyticsCommand;
    std::unique_ptr<::SendActivateOfferAnalyticsCommand> SendActivateOfferAnalyticsCommand;
    std::unique_ptr<::SendCollectSawmillResourcesAnalyticsCommand>
        SendCollectSawmillResourcesAnalyticsCommand;
    std::unique_ptr<::SendCompleteUpgradeAnalyticsCommand> SendCompleteUpgradeAnalyticsCommand;
    std::unique_ptr<SendCollectResourceAnalyticsCommand> CollectResource;

protected:
    void Awake() override;
    void OnDestroy() override;
};
