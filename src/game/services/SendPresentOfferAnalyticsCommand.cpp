#include "services/SendPresentOfferAnalyticsCommand.h"

#include <string>

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendPresentOfferAnalyticsCommand::Execute() {
    AnalyticsParameterMap parameters;
    parameters.emplace_back(AnalyticsParameters::Kind, EnumToString(Kind));
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::PresentOffer, parameters);
}
