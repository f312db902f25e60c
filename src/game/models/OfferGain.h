#pragma once

// What taking an offer gives, in the figures its panel shows beside the offer's own texts.
struct OfferGain {
    // The coins of a chest, the wood of a welcome back or the coins of one exchange step: as
    // declined (or before doubling) and doubled.
    int Plain = 0;
    int Doubled = 0;
    // Wood taken by one exchange step.
    int ExchangeWood = 0;
    // A timed axe's power and reach, beside those of the axe in hand.
    int Power = 0;
    int PowerNow = 0;
    float Reach = 0.0f;
    float ReachNow = 0.0f;
    // How long a timed axe or a doubled exchange rate lasts.
    float Seconds = 0.0f;
};
