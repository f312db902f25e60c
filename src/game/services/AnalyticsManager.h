#pragma once

#include <memory>
#include <vector>

#include "services/IAnalyticsManager.h"
#include "services/IAnalyticsProvider.h"

class ContextBase;

// The analytics service: stamps every event with the application version and the game time and
// hands it to every provider. `clock` is the context whose game time the events carry; its world's
// platform gives the version and its world's analytics SDK takes the events.
class AnalyticsManager : public IAnalyticsManager {
public:
    explicit AnalyticsManager(const ContextBase& clock);
    ~AnalyticsManager() override;

    void SubscribeOnInitialized(InitializedCallback callback) override;
    void UnsubscribeOnInitialized(InitializedCallback callback) override;
    bool IsInitialized() const override { return _isInitialized; }
    void Init() override;
    void LogEvent(std::string_view eventId, AnalyticsParameterList& parameters) override;
    void Dispose() override { _isInitialized = false; }

private:
    void OnProviderInitialized(bool success, std::string_view error);

    engine::CallbackList<bool, std::string_view> OnInitializedEvent;
    std::vector<std::unique_ptr<IAnalyticsProvider>> _providers;
    int _initializedProvidersCount = 0;
    bool _isInitialized = false;
    const ContextBase& _clock;
};
