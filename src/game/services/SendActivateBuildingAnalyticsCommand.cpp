/*
 * Sends one analytics event built from Kind and Id as they stand when Execute runs; both keep
 * their values afterwards, so set them before each send.
 */
#include "services/SendActivateBuildingAnalyticsCommand.h"

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendActivateBuildingAnalyticsCommand::Execute() {
    AnalyticsParameterList parameters;
    parameters.AddEnum(AnalyticsParameters::Kind, Kind);
    parameters.AddNumber(AnalyticsParameters::Id, Id);
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::ActivateBuilding, parameters);
}
