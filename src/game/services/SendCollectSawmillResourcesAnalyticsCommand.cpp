/*
 * Sends the current Amount as the event's single parameter; Execute does not reset it, so calling
 * twice reports the same amount twice.
 */
#include "services/SendCollectSawmillResourcesAnalyticsCommand.h"

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendCollectSawmillResourcesAnalyticsCommand::Execute() {
    AnalyticsParameterList parameters;
    parameters.AddNumber(AnalyticsParameters::Amount, Amount);
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::CollectSawmillResources, parameters);
}
