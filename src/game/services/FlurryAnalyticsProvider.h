#pragma once

#include <string_view>

#include "services/IAnalyticsProvider.h"

namespace engine {
class Log;
namespace sdk {
class AnalyticsSink;
}
} // namespace engine

// The analytics provider over the analytics SDK.
class FlurryAnalyticsProvider : public IAnalyticsProvider {
public:
    FlurryAnalyticsProvider(engine::sdk::AnalyticsSink& sdk, engine::Log& log);

    void SubscribeOnInitialized(InitializedCallback callback) override;
    void UnsubscribeOnInitialized(InitializedCallback callback) override;
    void Init() override;
    void LogEvent(std::string_view eventId, const AnalyticsParameterList& parameters) override;

    // The application's key with the analytics SDK, supplied by the build.
    static const std::string_view API_KEY;

private:
    static void DoNothingOnInitialized(bool, std::string_view) {}

    engine::CallbackList<bool, std::string_view> OnInitializedEvent;
    engine::sdk::AnalyticsSink& _sdk;
    engine::Log& _log;
};
