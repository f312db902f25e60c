#include "services/SendCollectSawmillResourcesAnalyticsCommand.h"

#include <string>

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendCollectSawmillResourcesAnalyticsCommand::Execute() {
    AnalyticsParameterMap parameters;
    parameters.emplace_back(AnalyticsParameters::Amount, std::to_string(Amount));
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::CollectSawmillResources, parameters);
}
