#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/AppOptions.h"
#include "app/SimulationSummary.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/trace/TraceSink.h"
#include "engine/sdk/AdNetworkSettings.h"

namespace engine {
class LogSink;
class World;
} // namespace engine

// One headless game, as `timber-isles simulate` runs it: a world of its own on its folders, the real
// start through the loading screen, a span of game time at a fixed step as fast as the machine
// allows, optionally the bot at the controls, and the scene's end, which saves the progress. Games
// on different threads, each on folders of its own, do not meet.
namespace autoplay {

struct SessionOptions {
    // The data and content folders (empty: the defaults).
    AppOptions folders;
    // Whether message lines go to standard error as well as to the log file (errors always do).
    bool echoLogMessages = true;
    // Receives every line of the run's log as well, when given (it goes with the run's world).
    engine::LogSink* logSink = nullptr;
    float seconds = 60.0f;
    float dt = 1.0f / 30.0f;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    // The kind of player the bot plays as.
    Persona persona;
    engine::sdk::AdPolicy ads = engine::sdk::AdPolicy::Watch;
    // Take the game's trace, when any; without them the game is not followed at all.
    std::vector<trace::TraceSink*> traceSinks;
    // A file to write the trace to as JSON lines (empty: none). It is opened only once the data
    // directory's lock is held, so a game that loses the race for the folder never truncates it;
    // one of the game's own files there is refused.
    std::filesystem::path traceFile;
    // Asked after every frame: true ends the run there, as the end of its span would (saved,
    // summed up).
    std::function<bool()> stopRequested;
};

struct SessionResult {
    // False when the game had not started by the end of the run (it was still loading).
    bool started = false;
    SimulationSummary summary;
    AutoplayStats bot;
    // Saves that could not be written, the last one at the scene's end included.
    int failedSaves = 0;
    // False when the trace file could not be written whole.
    bool traceWritten = true;
};

// The frames a run of `seconds` at a fixed step of `dt` takes, rounded to the nearest; none when the
// span is not a count of frames at all (negative, not finite, a step that is not positive) or too
// many frames to count.
std::optional<long> FrameCount(float seconds, float dt);

// Nobody sits at the screen: ads end as the policy says and the consent dialog is answered at once.
// Call before the game starts, since the shared context initialises the network as it is created.
void PrepareAdNetwork(engine::World& world, engine::sdk::AdPolicy policy);

// Throws GameError when the options give no frame count, UserError when the folders are unusable,
// taken by another game, the world document cannot be loaded or the trace file is one of the game's
// own; std::runtime_error when the progress file may not be read or the trace file not created.
SessionResult RunHeadlessSession(const SessionOptions& options);

} // namespace autoplay
