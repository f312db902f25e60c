/*
 * Sends one event whose only parameter is the Kind set before Execute; the value stays for the
 * next send.
 */
#include "services/SendPresentOfferAnalyticsCommand.h"

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendPresentOfferAnalyticsCommand::Execute() {
    AnalyticsParameterList parameters;
    parameters.AddEnum(AnalyticsParameters::Kind, Kind);
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::PresentOffer, parameters);
}
