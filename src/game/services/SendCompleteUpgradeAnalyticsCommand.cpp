/*
 * Sends one event from the three fields, which the caller fills before Execute and which keep
 * their values afterwards.
 */
#include "services/SendCompleteUpgradeAnalyticsCommand.h"

#include "services/AnalyticsEvents.h"
#include "services/AnalyticsParameters.h"
#include "services/CrossContext.h"
#include "services/IAnalyticsManager.h"

void SendCompleteUpgradeAnalyticsCommand::Execute() {
    AnalyticsParameterList parameters;
    parameters.AddEnum(AnalyticsParameters::Kind, Kind);
    parameters.AddNumber(AnalyticsParameters::Level, Level);
    // The flag travels as the text "True" or "False", not as a number.
    parameters.Add(AnalyticsParameters::IsPaid, IsPaid ? "True" : "False");
    Context().AnalyticsManager->LogEvent(AnalyticsEvents::CompleteUpgrade, parameters);
}
