#pragma once

#include "offers/OfferKind.h"
#include "offers/OfferState.h"
#include "persistence/IBinarySerializable.h"

// One bonus proposed to the player. A plain record: the offer flow reads it through the model's
// queries and writes its State directly.
class Offer : public IBinarySerializable {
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

    int Serialize(ByteSpan buffer, int offset) const override;
    int Deserialize(ConstByteSpan buffer, int offset) override;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Enum(self.Kind);
        io.Enum(self.State);
        io.Field(self.Amount);
    }
};
