#pragma once

#include "engine/core/Delegate.h"
#include "models/OfferGain.h"
#include "models/OfferKind.h"
#include "ui/UIPanelArgs.h"

// One offer on screen and where its two buttons report.
class OfferPanelArgs : public UIPanelArgs {
public:
    OfferKind Kind = OfferKind::LongAxeForTime;
    // The number shown in the description of a chest offer.
    int Amount = 0;
    // What taking it gives, shown beside the offer's own texts.
    OfferGain Gain;
    // Whether a rewarded video can be started: the accept button is off without one.
    bool IsAcceptAvailable = true;
    engine::Delegate<void()> CancelClickedEvent;
    engine::Delegate<void()> AcceptClickedEvent;
};
