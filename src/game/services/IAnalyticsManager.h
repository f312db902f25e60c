#pragma once

#include <string_view>

#include "engine/core/CallbackList.h"
#include "services/AnalyticsParameterList.h"

// The analytics service as the rest of the game sees it. Disposing only marks it uninitialised.
class IAnalyticsManager {
public:
    using InitializedCallback = engine::Delegate<void(bool success, std::string_view error)>;

    virtual ~IAnalyticsManager() = default;

    virtual void SubscribeOnInitialized(InitializedCallback callback) = 0;
    virtual void UnsubscribeOnInitialized(InitializedCallback callback) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Init() = 0;
    // Adds the common parameters to `parameters` and hands the event to every provider.
    virtual void LogEvent(std::string_view eventId, AnalyticsParameterList& parameters) = 0;
    virtual void Dispose() = 0;
};
