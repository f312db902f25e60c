#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/CallbackList.h"

// An event's parameters: names and text values in the order they were added.
using AnalyticsParameterMap = std::vector<std::pair<std::string, std::string>>;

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
    virtual void LogEvent(std::string_view eventId, AnalyticsParameterMap& parameters) = 0;
    virtual void Dispose() = 0;
};
