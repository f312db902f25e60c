/*
 * Owns the analytics providers, starts them once and fans each event out to them. The constructor
 * creates the providers, and Init subscribes to each one before starting it. Their reports come
 * back through OnProviderInitialized, which counts successes and tells the manager's own
 * subscribers. LogEvent does not check whether Init has run.
 */
#include "services/AnalyticsManager.h"

#include "core/ContextBase.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AnalyticsSink.h"
#include "services/AnalyticsParameters.h"
#include "services/FlurryAnalyticsProvider.h"

namespace {
void DoNothingOnInitialized(bool, std::string_view) {}

} // namespace

AnalyticsManager::AnalyticsManager(const ContextBase& clock) : _clock(clock) {
    OnInitializedEvent.Subscribe(InitializedCallback::Bind<&DoNothingOnInitialized>());
    engine::World& world = clock.GetWorld();
    _providers.push_back(std::make_unique<FlurryAnalyticsProvider>(world.Get<engine::sdk::AnalyticsSink>(),
                                                                   world.Get<engine::Log>()));
}

AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::SubscribeOnInitialized(InitializedCallback callback) {
    OnInitializedEvent.Subscribe(callback);
}

void AnalyticsManager::UnsubscribeOnInitialized(InitializedCallback callback) {
    OnInitializedEvent.Unsubscribe(callback);
}

void AnalyticsManager::Init() {
    if (_isInitialized) {
        return;
    }
    // Subscribing comes before Init so that a provider reporting from inside its own Init is still
    // heard.
    for (const std::unique_ptr<IAnalyticsProvider>& provider : _providers) {
        provider->SubscribeOnInitialized(
            InitializedCallback::Bind<&AnalyticsManager::OnProviderInitialized>(this));
        provider->Init();
    }
    // Events are sent whatever the providers reported.
    _isInitialized = true;
}

void AnalyticsManager::OnProviderInitialized(bool success, std::string_view error) {
    if (!success) {
        OnInitializedEvent.Raise(false, error);
        return;
    }
    // Success is raised only when the count reaches the number of providers, while a failure is
    // passed on at once and not counted.
    ++_initializedProvidersCount;
    if (_initializedProvidersCount == static_cast<int>(_providers.size())) {
        OnInitializedEvent.Raise(true, std::string_view{});
    }
}

void AnalyticsManager::LogEvent(std::string_view eventId, AnalyticsParameterList& parameters) {
    // Both stamps go into the caller's list, once, before the loop, so every provider gets the
    // same values. They take two of its eight slots.
    parameters.Add(AnalyticsParameters::AppVersion, _clock.GetWorld().Get<engine::Platform>().Version());
    parameters.AddDecimal(AnalyticsParameters::GameTime, _clock.Tick());
    for (const std::unique_ptr<IAnalyticsProvider>& provider : _providers) {
        provider->LogEvent(eventId, parameters);
    }
}
