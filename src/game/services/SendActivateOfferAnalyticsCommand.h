#pragma once

#include "core/CommandBase.h"
#include "offers/OfferKind.h"

class CrossContext;

// Reports how an offer ended: "ActivateOffer" with the kind and "Accepted", "Declined" or "Pending".
// Both flags are cleared after every send, so each send states its own outcome.
class SendActivateOfferAnalyticsCommand : public CommandBase<CrossContext> {
public:
    explicit SendActivateOfferAnalyticsCommand(CrossContext& context) : CommandBase<CrossContext>(context) {}
    void Execute() override;

    OfferKind Kind = OfferKind::LongAxeForTime;
    bool IsAccepted = false;
    bool IsDeclined = false;
};
