#include "services/SendActivateOfferAnalyticsCommand.h"

#include <string>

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
    AnalyticsParameterMap parameters;
    parameters.emplace_back(AnalyticsParameters::Kind, EnumToString(Kind));
    parameters.emplace_back(AnalyticsParameters::State, OutcomeText(IsAccepted, IsDeclined));
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::ActivateOffer, parameters);
    IsAccepted = false;
    IsDeclined = false;
}
