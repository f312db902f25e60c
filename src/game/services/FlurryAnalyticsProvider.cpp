/*
 * Hands analytics events to the SDK sink and notes each one in the log. Init starts the sink first
 * and raises the initialized event afterwards, in the same call, so listeners subscribed before
 * Init are told during it.
 */
#include "services/FlurryAnalyticsProvider.h"

#include <algorithm>
#include <array>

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

void FlurryAnalyticsProvider::LogEvent(std::string_view eventId, const AnalyticsParameterList& parameters) {
    _sdk.LogEvent(eventId, parameters.Items());
    // Worded on the stack: an event is reported in the middle of a frame.
    constexpr std::string_view LinePrefix = "Flurry Log Event ";
    std::array<char, 128> line;
    // The prefix takes 17 of the 128 characters, leaving 111 for the id. A longer id is cut in the
    // log line only; the SDK has already been given it whole.
    const std::size_t length = std::min(eventId.size(), line.size() - LinePrefix.size());
    std::copy(LinePrefix.begin(), LinePrefix.end(), line.begin());
    std::copy_n(eventId.begin(), length, line.begin() + LinePrefix.size());
    // The array has no terminator and its tail is unset, so the view must carry the exact length.
    _log.Message(std::string_view(line.data(), LinePrefix.size() + length));
}
