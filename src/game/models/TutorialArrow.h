#pragma once

#include "core/Vec.h"
#include "models/TutorialKinds.h"
#include "records/FieldTableRecord.h"

// A marker placed in the world over a target; its id keys its scene entry.
class TutorialArrow : public FieldTableRecord<TutorialArrow> {
public:
    static constexpr int RecordBytes = 28;

    TutorialArrow() = default;
    TutorialArrow(int id, TutorialTargetType targetType, int targetKind, int targetId)
        : Id(id), TargetType(targetType), TargetKind(targetKind), TargetId(targetId) {}

    int Id = 0;
    TutorialTargetType TargetType = TutorialTargetType::Building;
    int TargetKind = 0;
    int TargetId = 0;
    Vec3 Position{0.0f, 0.0f, 0.0f};
    // Not stored: every new or restored arrow starts dirty.
    bool IsDirty = true;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("TargetType", self.TargetType);
        io.Field("TargetKind", self.TargetKind);
        io.Field("TargetId", self.TargetId);
        io.Field("Position", self.Position);
    }
};
