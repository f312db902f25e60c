#include "services/SendOpenBuildingAnalyticsCommand.h"

#include <string>

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendOpenBuildingAnalyticsCommand::Execute() {
    AnalyticsParameterMap parameters;
    parameters.emplace_back(AnalyticsParameters::Kind, EnumToString(Kind));
    parameters.emplace_back(AnalyticsParameters::Id, std::to_string(Id));
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::OpenBuilding, parameters);
}
