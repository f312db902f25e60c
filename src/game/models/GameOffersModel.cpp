/*
 * Keeps the offers in one list, where each offer's state decides which lookup finds it, the
 * earliest match winning. Drop of certain kinds adds offers, disposed ones are swept into a spare
 * list for reuse, and two repair steps tidy offers left pending or interrupted.
 */
#include "models/GameOffersModel.h"

#include <algorithm>

// Compares the whole state, unlike the flag tests below, which also match a state that carries
// further flags.
Offer* GameOffersModel::FirstWithState(OfferState state) const {
    for (const auto& offer : Offers) {
        if (offer->State == state) {
            return offer.get();
        }
    }
    return nullptr;
}

Offer* GameOffersModel::GetInteractedOffer() const {
    for (const auto& offer : Offers) {
        if (HasFlag(offer->State, OfferState::Accepted) || HasFlag(offer->State, OfferState::Declined)) {
            return offer.get();
        }
    }
    return nullptr;
}

Offer* GameOffersModel::GetAdsWatchedOffer() const {
    for (const auto& offer : Offers) {
        if (HasFlag(offer->State, OfferState::AdsWatched)) {
            return offer.get();
        }
    }
    return nullptr;
}

// Compares addresses only and never reads through `offer`, so a pointer to an offer already
// destroyed can be asked about.
bool GameOffersModel::Contains(const Offer* offer) const {
    return std::any_of(Offers.begin(), Offers.end(),
                       [offer](const auto& live) { return live.get() == offer; });
}

void GameOffersModel::CheckOffersForDrop(DropKind kind, int amount) {
    if (IsOfferPending() || IsOfferPresented() || IsOfferAdsWatched()) {
        return;
    }
    switch (kind) {
    case DropKind::Chest:
        AddOffer(OfferKind::DoubleTreasureChest, amount);
        break;
    case DropKind::GoldenAxe:
        AddOffer(OfferKind::GoldenAxeForTime, amount);
        break;
    case DropKind::LongAxe:
        AddOffer(OfferKind::LongAxeForTime, amount);
        break;
    default:
        break;
    }
}

// The list holds pointers, so the returned reference survives later growth of the list. A reused
// offer is overwritten whole and keeps nothing of its former state.
Offer& GameOffersModel::AddOffer(OfferKind kind, int amount) {
    if (_spareOffers.empty()) {
        Offers.push_back(std::make_unique<Offer>(kind, amount));
    } else {
        Offers.push_back(std::move(_spareOffers.back()));
        _spareOffers.pop_back();
        *Offers.back() = Offer(kind, amount);
    }
    return *Offers.back();
}

void GameOffersModel::CleanUpDisposedOffers() {
    // The ones kept stay in their order.
    std::size_t kept = 0;
    for (auto& offer : Offers) {
        if (offer->State == OfferState::Disposed) {
            _spareOffers.push_back(std::move(offer));
        } else {
            // `kept` never passes the offer being read. While nothing was disposed yet, the offer
            // moves onto itself, which unique_ptr allows.
            Offers[kept++] = std::move(offer);
        }
    }
    // Cuts off the emptied tail: with the second of three offers disposed, the third moves to slot
    // 1 and the size becomes 2.
    Offers.resize(kept);
}

void GameOffersModel::OfferCollectedResourcesOnce() {
    bool kept = false;
    for (auto it = Offers.begin(); it != Offers.end();) {
        const bool pendingWelcome =
            (*it)->Kind == OfferKind::DoubleCollectedResources && (*it)->State == OfferState::Pending;
        // The first pending one stays and later ones are destroyed; one in any other state neither
        // counts nor is removed.
        if (pendingWelcome && kept) {
            it = Offers.erase(it);
            continue;
        }
        kept = kept || pendingWelcome;
        ++it;
    }
    if (!kept) {
        AddOffer(OfferKind::DoubleCollectedResources, 1);
    }
}

void GameOffersModel::ResumeInterruptedOffers() {
    for (const auto& offer : Offers) {
        // An offer whose video was already watched is not matched here, so it keeps its state.
        if (offer->State == OfferState::Presented || offer->State == OfferState::Accepted ||
            offer->State == OfferState::Declined) {
            offer->State = OfferState::Pending;
            offer->AwaitedAd = OfferAd::None;
            offer->IsOnScreen = false;
        }
    }
}
