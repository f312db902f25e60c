#pragma once

#include "models/UpgradeKind.h"
#include "records/FieldTableRecord.h"

// One level of one upgrade with its price and value.
class UpgradeModel : public FieldTableRecord<UpgradeModel> {
public:
    // A stored upgrade record is always this long.
    static constexpr int RecordBytes = 22;

    UpgradeModel() = default;
    UpgradeModel(UpgradeKind kind, int level, int experience, float value, int price,
                 bool isFreeUpgradeAvailable, bool isPurchased)
        : Kind(kind), Level(level), Experience(experience), Value(value), Price(price),
          IsFreeUpgradeAvailable(isFreeUpgradeAvailable), IsPurchased(isPurchased) {}

    UpgradeKind Kind = UpgradeKind::AxeForce;
    // From 1.
    int Level = 0;
    // Awarded when the level is obtained.
    int Experience = 0;
    // Applied as an integer, truncated toward zero.
    float Value = 0.0f;
    // In coins.
    int Price = 0;
    // The shop may offer this level for a rewarded video.
    bool IsFreeUpgradeAvailable = false;
    bool IsPurchased = false;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Kind", self.Kind);
        io.Field("Level", self.Level);
        io.Field("Experience", self.Experience);
        io.Field("Value", self.Value);
        io.Field("Price", self.Price);
        io.Field("IsFreeUpgradeAvailable", self.IsFreeUpgradeAvailable);
        io.Field("IsPurchased", self.IsPurchased);
    }
};
