/*
 * Passes analytics events on to the current AnalyticsSink and writes a log line for each. Init
 * starts the sink with the build's key before it raises the initialized event, so the subscribers
 * run after Start has returned.
 */
#include "services/FlurryAnalyticsProvider.h"

#include <string>

#include "BuildInfo.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AnalyticsSink.h"

const std::string_view FlurryAnalyticsProvider::API_KEY = TIMBER_ANALYTICS_API_KEY;

FlurryAnalyticsProvider::FlurryAnalyticsProvider() {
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
    engine::sdk::AnalyticsSink::Current().Start(API_KEY, true);
    OnInitializedEvent.Raise(true, std::string_view{});
    engine::Log::Message("Flurry Initialized");
}

void FlurryAnalyticsProvider::LogEvent(std::string_view eventId, const AnalyticsParameterMap& parameters) {
    engine::sdk::AnalyticsSink::Current().LogEvent(eventId, parameters);
    // The id is copied into a std::string because a string literal and a string_view cannot be
    // joined with +.
    engine::Log::Message("Flurry Log Event " + std::string(eventId));
}
