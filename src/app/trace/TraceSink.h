#pragma once

#include "app/trace/TraceRecords.h"

namespace trace {

// Takes a game's trace as it is recorded: the start once, then samples and events in time order.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void OnStart(const TraceStart& start) = 0;
    virtual void OnSample(const TraceSample& sample) = 0;
    virtual void OnEvent(const TraceEvent& event) = 0;
};

} // namespace trace
