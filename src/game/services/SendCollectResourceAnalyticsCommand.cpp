/*
 * Sends one event from the Kind and TotalAmount held at the time of the call; Execute changes
 * neither, so a repeated call reports the same values.
 */
#include "services/SendCollectResourceAnalyticsCommand.h"

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendCollectResourceAnalyticsCommand::Execute() {
    AnalyticsParameterList parameters;
    parameters.AddEnum(AnalyticsParameters::Kind, Kind);
    parameters.AddNumber(AnalyticsParameters::Amount, TotalAmount);
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::CollectResource, parameters);
}
