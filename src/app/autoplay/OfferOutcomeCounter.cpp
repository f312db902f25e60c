/*
 * Listens to the analytics sink from construction on and tallies the outcome of each offer event
 * by its state parameter. The callback is bound to this very object, which is why the counter
 * cannot be copied.
 */
#include "app/autoplay/OfferOutcomeCounter.h"

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/SendActivateOfferAnalyticsCommand.h"

namespace autoplay {

OfferOutcomeCounter::OfferOutcomeCounter(engine::sdk::AnalyticsSink& sink)
    : _connection(sink.EventLogged.Connect(
          decltype(sink.EventLogged)::Callback::Bind<&OfferOutcomeCounter::Count>(this))) {}

void OfferOutcomeCounter::Count(std::string_view event,
                                std::span<const engine::sdk::AnalyticsSink::Parameter> parameters) {
    if (event != AnalyticsEvents::ActivateOffer) {
        return;
    }
    for (const auto& [name, value] : parameters) {
        if (name == AnalyticsParameters::State) {
            // A state that is neither of the two leaves both counts unchanged.
            _accepted += value == SendActivateOfferAnalyticsCommand::Accepted ? 1 : 0;
            _declined += value == SendActivateOfferAnalyticsCommand::Declined ? 1 : 0;
        }
    }
}

} // namespace autoplay
