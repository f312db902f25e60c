#pragma once

#include "models/DigToolKind.h"
#include "records/FieldTableRecord.h"

// One axe: its force, reach and recharge, and for a timed axe how long it lasts.
class DigToolModel : public FieldTableRecord<DigToolModel> {
public:
    // A stored tool record is always this long.
    static constexpr int RecordBytes = 20;

    DigToolKind Kind = DigToolKind::WoodAxe;
    // Units of resource one hit removes.
    int Power = 0;
    // Reach beyond the fixed margin of digging, in world units.
    float Range = 0.0f;
    // Seconds a timed tool lasts after it is taken; 0 for the permanent axe.
    float Duration = 0.0f;
    // Not stored: game times at which the tool was taken and last used.
    float PickupTime = 0.0f;
    float UseTime = 0.0f;
    // Seconds between two uses.
    float Recharge = 0.0f;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Kind", self.Kind);
        io.Field("Power", self.Power);
        io.Field("Range", self.Range);
        io.Field("Duration", self.Duration);
        io.Field("Recharge", self.Recharge);
    }
};
