#pragma once

#include <string>

#include "models/TutorialKinds.h"
#include "records/FieldTableRecord.h"

// Something the player must fulfil before the next phase begins. Once satisfied, always satisfied.
class TutorialCondition : public FieldTableRecord<TutorialCondition> {
public:
    static constexpr int RecordBytes = 18;

    TutorialCondition() = default;
    TutorialCondition(int id, TutorialConditionKind kind, int targetKind, int targetId, bool isBlockable)
        : Id(id), Kind(kind), TargetKind(targetKind), TargetId(targetId), IsBlockable(isBlockable) {}

    // The same condition not yet satisfied. (A plain copy keeps IsSatisfied.)
    TutorialCondition CopyWithoutProgress() const {
        return TutorialCondition(Id, Kind, TargetKind, TargetId, IsBlockable);
    }

    int Id = 0;
    TutorialConditionKind Kind = TutorialConditionKind::DigResource;
    int TargetKind = 0;
    int TargetId = 0;
    // Read from the configuration and stored; no rule reads it.
    bool IsBlockable = false;
    bool IsSatisfied = false;

    void MarkSatisfied() { IsSatisfied = true; }

    // "id-kind, targetKind-targetId, blockable, satisfied"
    std::string ToString() const;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("Kind", self.Kind);
        io.Field("TargetKind", self.TargetKind);
        io.Field("TargetId", self.TargetId);
        io.Field("IsBlockable", self.IsBlockable);
        io.Field("IsSatisfied", self.IsSatisfied);
    }
};
