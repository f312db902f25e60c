#include "services/SendCollectResourceAnalyticsCommand.h"

#include <string>

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendCollectResourceAnalyticsCommand::Execute() {
    AnalyticsParameterMap parameters;
    parameters.emplace_back(AnalyticsParameters::Kind, EnumToString(Kind));
    parameters.emplace_back(AnalyticsParameters::Amount, std::to_string(TotalAmount));
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::CollectResource, parameters);
}
