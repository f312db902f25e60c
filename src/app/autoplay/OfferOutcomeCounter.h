#pragma once

#include <span>
#include <string_view>

#include "engine/core/ScopedConnection.h"
#include "engine/sdk/AnalyticsSink.h"

namespace autoplay {

// How the offers of a run ended, counted from the game's own "ActivateOffer" events: an offer is
// accepted when the game granted its doubled share, which only a video watched to its end does;
// a tap on DOUBLE whose video was closed early ends as declined.
class OfferOutcomeCounter {
public:
    // Counts the events of `sink` for as long as the counter lives.
    explicit OfferOutcomeCounter(engine::sdk::AnalyticsSink& sink);
    OfferOutcomeCounter(const OfferOutcomeCounter&) = delete;
    OfferOutcomeCounter& operator=(const OfferOutcomeCounter&) = delete;

    int Accepted() const { return _accepted; }
    int Declined() const { return _declined; }

private:
    void Count(std::string_view event, std::span<const engine::sdk::AnalyticsSink::Parameter> parameters);

    int _accepted = 0;
    int _declined = 0;
    engine::ScopedConnection _connection;
};

} // namespace autoplay
