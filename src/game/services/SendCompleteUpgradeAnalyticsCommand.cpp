#include "services/SendCompleteUpgradeAnalyticsCommand.h"

#include <string>

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendCompleteUpgradeAnalyticsCommand::Execute() {
    AnalyticsParameterMap parameters;
    parameters.emplace_back(AnalyticsParameters::Kind, EnumToString(Kind));
    parameters.emplace_back(AnalyticsParameters::Level, std::to_string(Level));
    parameters.emplace_back(AnalyticsParameters::IsPaid, IsPaid ? "True" : "False");
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::CompleteUpgrade, parameters);
}
