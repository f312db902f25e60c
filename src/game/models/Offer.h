#pragma once

#include "models/OfferAd.h"
#include "models/OfferKind.h"
#include "models/OfferState.h"
#include "records/FieldTableRecord.h"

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

    // Not stored. The advertisement the player's answer started: the answer is decided by its
    // outcome alone, never by what an earlier ad left behind.
    OfferAd AwaitedAd = OfferAd::None;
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
