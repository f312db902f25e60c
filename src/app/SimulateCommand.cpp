#include "app/SimulateCommand.h"

#include <fmt/format.h>
#include <iostream>
#include <stdexcept>

#include "app/SimulationSummary.h"
#include "app/StopSignals.h"
#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/HeadlessSession.h"
#include "engine/sdk/AdNetworkSettings.h"

namespace {

// Smaller steps, or more of them, make a run that would not end in any useful time.
constexpr float MinStep = 1e-4f;
constexpr long MaxFrames = 1'000'000'000;

} // namespace

int Simulate(const SimulateOptions& options) {
    if (!(options.seconds >= 0.0f) || !(options.dt >= MinStep) || options.dt > 1.0f) {
        throw UserError(fmt::format("--seconds must be 0 or more and --dt between {0} and 1", MinStep));
    }
    const std::optional<long> frames = autoplay::FrameCount(options.seconds, options.dt);
    if (!frames || *frames > MaxFrames) {
        throw UserError(fmt::format("--seconds {0} at --dt {1} is more than the {2} frames a run may take",
                                    options.seconds, options.dt, MaxFrames));
    }
    const std::optional<engine::sdk::AdPolicy> ads = engine::sdk::ParseAdPolicy(options.ads);
    if (!ads) {
        throw UserError("--ads must be watch, skip or none, not " + options.ads);
    }
    autoplay::SessionOptions session;
    session.folders = options.common;
    // Thousands of lines per run would bury the summary; the log file keeps them all.
    session.echoLogMessages = false;
    session.seconds = options.seconds;
    session.dt = options.dt;
    session.seed = options.seed;
    session.autoplay = options.autoplay;
    session.ads = *ads;
    session.persona = autoplay::Persona::FromFlag(options.persona);
    // Opened by the session once the data directory is the run's; one that cannot be written is
    // output lost (exit status 1), as standard output would be.
    session.traceFile = options.trace;
    const StopSignals signals;
    session.stopRequested = [] {
        return StopSignals::Received() != 0;
    };
    const autoplay::SessionResult result = autoplay::RunHeadlessSession(session);
    if (!result.traceWritten) {
        throw std::runtime_error("Cannot write the trace to " + options.trace.string());
    }
    if (!result.started) {
        // Stopped by a signal, the run is shorter than asked for.
        const double seconds = StopSignals::Received() != 0 ? result.summary.gameSeconds : options.seconds;
        std::cerr << "timber-isles: the game was still loading after " << seconds
                  << " game seconds; nothing of it to report\n";
    }

    if (options.json) {
        std::cout << result.summary.ToJson() << "\n";
    } else {
        std::cout << result.summary.ToText() << "\n";
        if (options.autoplay) {
            std::cout << autoplay::AutoplayReport(result.bot, result.summary) << "\n";
        }
    }
    // The game has said why in its one line on standard error.
    return StopSignals::ExitStatus(result.failedSaves > 0 ? 1 : 0);
}
