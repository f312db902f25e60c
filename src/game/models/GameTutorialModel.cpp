/*
 * Runs the tutorial as a chain of phases with consecutive ids and tracks the arrows that guide the
 * player. Arrows owns every arrow, while the live list holds plain pointers into it, so disposing
 * of an arrow ends its live state but not the object. After a restore, AfterRead rebuilds the live
 * list, the id counter and the active phase, none of which the record holds directly.
 */
#include "models/GameTutorialModel.h"

#include <algorithm>

#include "core/GameError.h"

TutorialPhase& GameTutorialModel::RegisterPhase(int id) {
    if (IsPhaseExists(id)) {
        throw GameError("Duplicate tutorial phase: " + std::to_string(id));
    }
    _phases.push_back(std::make_unique<TutorialPhase>(id));
    TutorialPhase& phase = *_phases.back();
    // Phases may be registered in any order: with 3, 1, 2 the active phase is 3, then 1, and stays
    // 1.
    if (ActivePhase == nullptr || ActivePhase->Id >= id) {
        ActivePhase = &phase;
    }
    return phase;
}

TutorialPhase* GameTutorialModel::GetPhase(int id) const {
    for (const auto& phase : _phases) {
        if (phase->Id == id) {
            return phase.get();
        }
    }
    return nullptr;
}

void GameTutorialModel::CompletePhase(int id) {
    TutorialPhase* phase = GetPhase(id);
    if (phase == nullptr) {
        throw GameError("Missing tutorial phase: " + std::to_string(id));
    }
    phase->IsCompleted = true;
    // The next phase follows from the id given, not from the active phase. Without a phase id + 1
    // the active one stays, which IsComplete reads as the end once it is completed.
    if (TutorialPhase* next = GetPhase(id + 1)) {
        ActivePhase = next;
    }
}

void GameTutorialModel::ResumeAtFirstIncompletePhase() {
    if (_phases.empty()) {
        return;
    }
    auto lowest = std::min_element(_phases.begin(), _phases.end(),
                                   [](const auto& a, const auto& b) { return a->Id < b->Id; });
    TutorialPhase* phase = lowest->get();
    // Walking the chain like CompletePhase does keeps a gap ending the tutorial after a restart too;
    // with every phase completed the last one stays active, as it was before the restart.
    while (phase->IsCompleted) {
        // With phases 1, 2 and 4, and 1 and 2 completed, the walk stops at 2 and never reaches 4.
        TutorialPhase* next = GetPhase(phase->Id + 1);
        if (next == nullptr) {
            break;
        }
        phase = next;
    }
    ActivePhase = phase;
}

TutorialArrow& GameTutorialModel::RegisterArrow(TutorialTargetType targetType, int targetKind, int targetId) {
    auto arrow = std::make_unique<TutorialArrow>(++_lastArrowId, targetType, targetKind, targetId);
    // The pointer is taken before the move empties the local owner; the arrow itself keeps its
    // address.
    _arrows.push_back(arrow.get());
    Arrows.push_back(std::move(arrow));
    return *Arrows.back();
}

TutorialArrow* GameTutorialModel::GetArrow(int id) const {
    for (TutorialArrow* arrow : _arrows) {
        if (arrow->Id == id) {
            return arrow;
        }
    }
    return nullptr;
}

void GameTutorialModel::DisposeArrow(int id) {
    std::erase_if(_arrows, [id](const TutorialArrow* arrow) { return arrow->Id == id; });
}

bool GameTutorialModel::IsArrowInLiveList(const TutorialArrow& arrow) const {
    // Compares addresses rather than ids, so of two arrows read under one id only the live one is
    // stored.
    return std::find(_arrows.begin(), _arrows.end(), &arrow) != _arrows.end();
}

void GameTutorialModel::AfterRead() {
    _arrows.clear();
    _lastArrowId = 0;
    for (const auto& arrow : Arrows) {
        if (GetArrow(arrow->Id) == nullptr) {
            _arrows.push_back(arrow.get());
        }
        // Repeated arrows count too: after ids 4, 7, 7 two arrows are live and the next new one
        // gets 8.
        _lastArrowId = std::max(_lastArrowId, arrow->Id);
    }
    // A phase id stored twice would make the chain ambiguous; the first one read wins.
    std::vector<std::unique_ptr<TutorialPhase>> unique;
    for (auto& phase : _phases) {
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const auto& kept) { return kept->Id == phase->Id; })) {
            unique.push_back(std::move(phase));
        }
    }
    _phases = std::move(unique);
    // The old pointer may refer to a phase that is gone, and the call below leaves it untouched
    // when there are no phases.
    ActivePhase = nullptr;
    ResumeAtFirstIncompletePhase();
}
