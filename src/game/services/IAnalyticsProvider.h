/*
 * Contract for one analytics backend: listen for initialisation, start it, then send events.
 */
#pragma once

#include "services/IAnalyticsManager.h"

// One analytics SDK behind the analytics service.
class IAnalyticsProvider {
public:
    using InitializedCallback = IAnalyticsManager::InitializedCallback;

    virtual ~IAnalyticsProvider() = default;

    virtual void SubscribeOnInitialized(InitializedCallback callback) = 0;
    virtual void UnsubscribeOnInitialized(InitializedCallback callback) = 0;
    virtual void Init() = 0;
    // Read-only here: the service adds the common parameters before a provider sees the list.
    virtual void LogEvent(std::string_view eventId, const AnalyticsParameterList& parameters) = 0;
};
