#include "services/SendActivateOfferAnalyticsCommand.h"

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

namespace {
const char* OutcomeText(bool isAccepted, bool isDeclined) {
    if (isAccepted) {
        return "Accepted";
    }
    return isDeclined ? "Declined" : "Pending";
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
