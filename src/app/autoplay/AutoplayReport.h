#pragma once

#include <string>

#include "app/SimulationSummary.h"
#include "app/autoplay/AutoplayBot.h"

namespace autoplay {

// The line a run with the bot ends with: what the bot did, and how the offers it answered ended
// (an offer is accepted when its doubled share came; a tap on DOUBLE whose video was closed early
// ends declined, so the taps are told apart).
std::string AutoplayReport(const AutoplayStats& bot, const SimulationSummary& summary);

} // namespace autoplay
