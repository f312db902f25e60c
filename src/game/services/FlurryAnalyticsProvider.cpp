#include "services/FlurryAnalyticsProvider.h"

#include <string>

#include "BuildInfo.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AnalyticsSink.h"

const std::string_view FlurryAnalyticsProvider::API_KEY = TIMBER_ANALYTICS_API_KEY;

FlurryAnalyticsProvider::FlurryAnalyticsProvider(engine::sdk::AnalyticsSink& sdk, engine::Log& log)
    : _sdk(sdk), _log(log) {
    OnInitializedEvent.Subscribe(
        InitializedCallback::Bind<&FlurryAnalyticsProvider::DoNothingOnInitialized>());
}

void FlurryAnalyticsProvider::SubscribeOnInitialized(InitializedCallback callback) {
    OnInitializedEvent.Subscribe(callback);
}

void FlurryAnalyticsProvider::UnsubscribeOnInitialized(InitializedCallback callback) {
    OnInitializedEvent.Unsubscribe(callback);
}

void FlurryAnalyticsProvider::Init() {
    _sdk.Start(API_KEY, true);
    OnInitializedEvent.Raise(true, std::string_view{});
    _log.Message("Flurry Initialized");
}

void FlurryAnalyticsProvider::LogEvent(std::string_view eventId, const AnalyticsParameterMap& parameters) {
    _sdk.LogEvent(eventId, parameters);
    _log.Message("Flurry Log Event " + std::string(eventId));
}
