#pragma once

#include "core/CommandBase.h"
#include "models/OfferKind.h"

class CrossContext;

// Reports that an offer panel opened: "PresentOffer" with the offer kind.
class SendPresentOfferAnalyticsCommand : public CommandBase<CrossContext> {
public:
    explicit SendPresentOfferAnalyticsCommand(CrossContext& context) : CommandBase<CrossContext>(context) {}
    void Execute() override;

    OfferKind Kind = OfferKind::LongAxeForTime;
};
