#pragma once

#include <string>

#include "models/TutorialKinds.h"
#include "records/FieldTableRecord.h"

// Something the game does once when its phase becomes active.
class TutorialAction : public FieldTableRecord<TutorialAction> {
public:
    static constexpr int RecordBytes = 25;

    TutorialAction() = default;
    TutorialAction(int id, TutorialActionKind kind, TutorialTargetType targetType, int targetKind,
                   int targetId, float duration)
        : Id(id), Kind(kind), TargetType(targetType), TargetKind(targetKind), TargetId(targetId),
          Duration(duration) {}

    // The same action not yet performed. (A plain copy keeps IsCompleted, so that lists of actions
    // can be copied and moved without losing progress.)
    TutorialAction CopyWithoutProgress() const {
        return TutorialAction(Id, Kind, TargetType, TargetKind, TargetId, Duration);
    }

    int Id = 0;
    TutorialActionKind Kind = TutorialActionKind::MarkArrow;
    TutorialTargetType TargetType = TutorialTargetType::Building;
    int TargetKind = 0;
    int TargetId = 0;
    // Seconds; used by FocusCamera only.
    float Duration = 0.0f;
    bool IsCompleted = false;

    void MarkCompleted() { IsCompleted = true; }

    // "id-kind, targetType-targetKind-targetId, duration, completed"
    std::string ToString() const;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("Kind", self.Kind);
        io.Field("TargetType", self.TargetType);
        io.Field("TargetKind", self.TargetKind);
        io.Field("TargetId", self.TargetId);
        io.Field("Duration", self.Duration);
        io.Field("IsCompleted", self.IsCompleted);
    }
};
