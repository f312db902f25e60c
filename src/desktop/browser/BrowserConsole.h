#pragma once

#include <span>
#include <string_view>

#include "engine/core/ScopedConnection.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AnalyticsSink.h"

namespace engine {

class World;

// Shows the game's log and its analytics events in the browser's console, where a web developer
// looks: messages as information, errors as errors, each event as one "Analytics:" line. The log
// file and the events file in the data directory are kept as on the desktop.
class BrowserConsole : public LogSink {
public:
    explicit BrowserConsole(World& world);
    ~BrowserConsole() override;
    BrowserConsole(const BrowserConsole&) = delete;
    BrowserConsole& operator=(const BrowserConsole&) = delete;

    void Write(LogLevel level, std::string_view line) override;

private:
    void ShowEvent(std::string_view name, std::span<const sdk::AnalyticsSink::Parameter> parameters);

    World& _world;
    ScopedConnection _events;
};

} // namespace engine
