#include "desktop/browser/BrowserConsole.h"

#include <emscripten.h>
#include <string>

#include "engine/scene/World.h"
#include "engine/sdk/AnalyticsSink.h"

namespace engine {
namespace {

// kind: 0 information, 1 error, 2 an analytics event.
void ToConsole(int kind, std::string_view text) {
    EM_ASM(
        {
            const text = UTF8ToString($1, $2);
            if ($0 == 1)
                console.error(text);
            else if ($0 == 2)
                console.info('Analytics: ' + text);
            else
                console.info(text);
        },
        kind, text.data(), text.size());
}

} // namespace

BrowserConsole::BrowserConsole(World& world) : _world(world) {
    Log& log = world.Get<Log>();
    // Standard error reaches the console too, as warnings one and all: the lines come from here
    // instead, each at its own level.
    log.SetEchoMessages(false);
    log.SetEchoErrors(false);
    log.AddSink(this);
    sdk::AnalyticsSink& analytics = world.Get<sdk::AnalyticsSink>();
    _events = analytics.EventLogged.Connect(
        decltype(analytics.EventLogged)::Callback::Bind<&BrowserConsole::ShowEvent>(this));
}

BrowserConsole::~BrowserConsole() {
    Log& log = _world.Get<Log>();
    log.RemoveSink(this);
    log.SetEchoMessages(true);
    log.SetEchoErrors(true);
}

void BrowserConsole::Write(LogLevel level, std::string_view line) {
    ToConsole(level == LogLevel::Error ? 1 : 0, line);
}

void BrowserConsole::ShowEvent(std::string_view name,
                               std::span<const sdk::AnalyticsSink::Parameter> parameters) {
    std::string line = sdk::AnalyticsSink::ToJsonLine(name, parameters);
    line.pop_back(); // the line break the file keeps
    ToConsole(2, line);
}

} // namespace engine
