#pragma once

#include "offers/OfferKind.h"
#include "offers/OfferState.h"
#include "persistence/FieldTableRecord.h"

// One bonus proposed to the player. A plain record: the offer flow reads it through the model's
// queries and writes its State directly.
class Offer : public FieldTableRecord<Offer> {
public:
    // A stored offer record is always this long.
    static constexpr int RecordBytes = 12;

    Offer() = default;
    Offer(OfferKind kind, int amount) : Kind(kind), Amount(amount) {}

    OfferKind Kind = OfferKind::LongAxeForTime;
    OfferState State = OfferState::Pending;
    // For offers born from drop, the amount of the picked-up item; 1 otherwise.
    int Amount = 0;

    // Not stored. Game time at which the player's answer started a wait for an advertisement, and
    // whether such a wait is running: an ad that never comes must not keep the game paused.
    float AdsWaitStartTime = 0.0f;
    bool IsAwaitingAds = false;
    // Not stored. Whether the offer panel shows this offer.
    bool IsOnScreen = false;

    // Adds `flag` to the state, keeping the bits already set.
    void AddState(OfferState flag) { State = State | flag; }

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Kind", self.Kind);
        io.Field("State", self.State);
        io.Field("Amount", self.Amount);
    }
};
