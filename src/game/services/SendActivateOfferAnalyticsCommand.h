#pragma once

#include <string_view>

#include "core/CommandBase.h"
#include "models/OfferKind.h"

class CrossContext;

// Reports how an offer ended: "ActivateOffer" with the kind and "Accepted", "Declined" or "Pending".
// Both flags are cleared after every send, so each send states its own outcome.
class SendActivateOfferAnalyticsCommand : public CommandBase<CrossContext> {
public:
    explicit SendActivateOfferAnalyticsCommand(CrossContext& context) : CommandBase<CrossContext>(context) {}
    void Execute() override;

    // The outcomes, as the event's State parameter names them.
    static constexpr std::string_view Accepted = "Accepted";
    static constexpr std::string_view Declined = "Declined";
    static constexpr std::string_view Pending = "Pending";

    OfferKind Kind = OfferKind::LongAxeForTime;
    bool IsAccepted = false;
    bool IsDeclined = false;
};
