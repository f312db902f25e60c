/*
 * Sends the offer's kind together with one outcome word worked out from the two flags. Kind
 * survives the send, unlike the flags.
 */
#include "services/SendActivateOfferAnalyticsCommand.h"

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

namespace {
std::string_view OutcomeText(bool isAccepted, bool isDeclined) {
    // Acceptance is tested first, so with both flags set the outcome is Accepted; with neither set
    // it is Pending.
    if (isAccepted) {
        return SendActivateOfferAnalyticsCommand::Accepted;
    }
    return isDeclined ? SendActivateOfferAnalyticsCommand::Declined
                      : SendActivateOfferAnalyticsCommand::Pending;
}
} // namespace

void SendActivateOfferAnalyticsCommand::Execute() {
    AnalyticsParameterList parameters;
    parameters.AddEnum(AnalyticsParameters::Kind, Kind);
    parameters.Add(AnalyticsParameters::State, OutcomeText(IsAccepted, IsDeclined));
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::ActivateOffer, parameters);
    IsAccepted = false;
    IsDeclined = false;
}
