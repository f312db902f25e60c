/*
 * Adds and looks up the actions and conditions of a phase and tells whether they are all done. The
 * two completion checks read the entries' own flags and leave the phase's IsCompleted untouched,
 * so that flag has to be set separately.
 */
#include "models/TutorialPhase.h"

#include <algorithm>

#include <fmt/format.h>

bool TutorialPhase::IsActionExists(int id) const {
    return std::any_of(Actions.begin(), Actions.end(), [id](const TutorialAction& a) { return a.Id == id; });
}

void TutorialPhase::AddAction(int id, TutorialActionKind kind, TutorialTargetType targetType, int targetKind,
                              int targetId, float duration) {
    // Duplicates are not checked here; a caller that needs unique ids asks IsActionExists first.
    // Growing the vector may move the entries and invalidate references to them.
    Actions.emplace_back(id, kind, targetType, targetKind, targetId, duration);
}

bool TutorialPhase::IsConditionExists(int id) const {
    return std::any_of(Conditions.begin(), Conditions.end(),
                       [id](const TutorialCondition& c) { return c.Id == id; });
}

void TutorialPhase::AddCondition(int id, TutorialConditionKind kind, int targetKind, int targetId,
                                 bool isBlockable) {
    Conditions.emplace_back(id, kind, targetKind, targetId, isBlockable);
}

bool TutorialPhase::IsAllActionsCompleted() const {
    // True for a phase with no actions, as all_of is on an empty range.
    return std::all_of(Actions.begin(), Actions.end(), [](const TutorialAction& a) { return a.IsCompleted; });
}

bool TutorialPhase::IsAllConditionSatisfied() const {
    return std::all_of(Conditions.begin(), Conditions.end(),
                       [](const TutorialCondition& c) { return c.IsSatisfied; });
}

std::string TutorialPhase::ToString() const {
    return fmt::format("id:{0}, isCompleted:{1}", Id, IsCompleted);
}
