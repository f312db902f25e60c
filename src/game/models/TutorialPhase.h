#pragma once

#include <string>
#include <vector>

#include "models/TutorialAction.h"
#include "models/TutorialCondition.h"
#include "records/FieldTableRecord.h"

// One step of the tutorial: actions performed once when it becomes active, conditions the player
// must fulfil before the phase with the next id begins.
class TutorialPhase : public FieldTableRecord<TutorialPhase> {
public:
    // Id, completed flag and the two counts.
    static constexpr int MinRecordBytes = 4 + 1 + 4 + 4;

    TutorialPhase() = default;
    explicit TutorialPhase(int id) : Id(id) {}

    int Id = 0;
    bool IsCompleted = false;
    std::vector<TutorialAction> Actions;
    std::vector<TutorialCondition> Conditions;

    bool IsActionExists(int id) const;
    void AddAction(int id, TutorialActionKind kind, TutorialTargetType targetType, int targetKind,
                   int targetId, float duration);
    bool IsConditionExists(int id) const;
    void AddCondition(int id, TutorialConditionKind kind, int targetKind, int targetId, bool isBlockable);
    bool IsAllActionsCompleted() const;
    bool IsAllConditionSatisfied() const;

    // "id:{0}, isCompleted:{1}"
    std::string ToString() const;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("IsCompleted", self.IsCompleted);
        io.List("Actions", self.Actions, TutorialAction::RecordBytes);
        io.List("Conditions", self.Conditions, TutorialCondition::RecordBytes);
    }
};
