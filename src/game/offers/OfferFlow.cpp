/*
 * Keeps IsOnScreen as the record of which offer the panel shows: showing one clears the flag on
 * the others, and closing acts only for an offer that holds it.
 */
#include "offers/OfferFlow.h"

#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "ui/OfferRouter.h"

bool IsPanelShowingAnOffer(const GameOffersModel& offers) {
    for (const auto& offer : offers.Offers) {
        if (offer->IsOnScreen) {
            return true;
        }
    }
    return false;
}

void ShowOnPanel(GameContext& context, Offer& offer) {
    for (const auto& other : context.OffersModel->Offers) {
        other->IsOnScreen = false;
    }
    offer.IsOnScreen = true;
}

void CloseOfferPanel(GameContext& context, Offer& offer) {
    if (!offer.IsOnScreen) {
        return;
    }
    offer.IsOnScreen = false;
    context.OfferRouter->Close();
}
