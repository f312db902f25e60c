/*
 * Packs the current Kind and Id into one analytics event; Execute leaves both as they are, so a
 * caller reusing the command sets them again.
 */
#include "services/SendOpenBuildingAnalyticsCommand.h"

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendOpenBuildingAnalyticsCommand::Execute() {
    AnalyticsParameterList parameters;
    parameters.AddEnum(AnalyticsParameters::Kind, Kind);
    parameters.AddNumber(AnalyticsParameters::Id, Id);
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::OpenBuilding, parameters);
}
