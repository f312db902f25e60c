#pragma once

#include <memory>
#include <vector>

#include "core/ReactiveProperty.h"
#include "models/TutorialArrow.h"
#include "models/TutorialPath.h"
#include "models/TutorialPhase.h"
#include "records/FieldTableRecord.h"

// The tutorial's phases, the active phase, the arrows placed in the world and the joystick
// highlight. Maps keep registration order, which is also the stored order.
class GameTutorialModel : public FieldTableRecord<GameTutorialModel> {
public:
    GameTutorialModel() = default;
    GameTutorialModel(const GameTutorialModel&) = delete;
    GameTutorialModel& operator=(const GameTutorialModel&) = delete;

    // Every arrow registered or restored during this game scene, live or not, in that order; the
    // model owns them. The live ones are also in the arrow map.
    std::vector<std::unique_ptr<TutorialArrow>> Arrows;
    TutorialPhase* ActivePhase = nullptr;
    // Not stored; the HUD shows the joystick highlight while it is true.
    BoolReactiveProperty IsHighlightJoystick{false};

    // Adds a new empty phase; it becomes active when none is, or when it comes before the active one.
    TutorialPhase& RegisterPhase(int id);
    bool IsPhaseExists(int id) const { return GetPhase(id) != nullptr; }
    TutorialPhase* GetPhase(int id) const;
    // Marks the phase completed and moves on to the phase with the next id when it exists.
    void CompletePhase(int id);
    // Makes active the phase the player had reached: from the lowest phase along the chain of ids
    // past every completed one. Restoring calls it, since the record holds no active phase.
    void ResumeAtFirstIncompletePhase();
    // Whether the tutorial is over: it has no phase, or the one it stands at is completed (the
    // last completed phase stays active).
    bool IsComplete() const { return ActivePhase == nullptr || ActivePhase->IsCompleted; }

    // Ids are unique for the whole game scene, so a new arrow never shares a scene entry with an
    // arrow that is still shown or still walked.
    TutorialArrow& RegisterArrow(TutorialTargetType targetType, int targetKind, int targetId);
    TutorialArrow* GetArrow(int id) const;
    bool IsArrowLive(const TutorialArrow& arrow) const { return GetArrow(arrow.Id) == &arrow; }
    void DisposeArrow(int id);
    void CleanUpArrows() { _arrows.clear(); }
    void CleanUpPaths() { _paths.clear(); }

    const std::vector<TutorialArrow*>& LiveArrows() const { return _arrows; }
    const std::vector<std::unique_ptr<TutorialPhase>>& Phases() const { return _phases; }
    const std::vector<TutorialPath>& Paths() const { return _paths; }

    // Only the live arrows are stored, but every arrow read stays in Arrows: the save inspector
    // shows them all, a repeated id too. New arrow ids continue above the restored ones.
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.List("Arrows", self.Arrows, TutorialArrow::RecordBytes,
                [&self](const TutorialArrow& arrow) { return self.IsArrowInLiveList(arrow); });
        io.List("Paths", self._paths, TutorialPath::RecordBytes);
        io.List("Phases", self._phases, TutorialPhase::MinRecordBytes);
    }

private:
    friend class RecordReader;

    // The live list keeps the order of Arrows, so the arrows stored are the live list as it stands.
    bool IsArrowInLiveList(const TutorialArrow& arrow) const;
    // Makes the first arrow read under each id live, keeps the first phase read under each id and
    // resumes where the player was: the record holds no active phase.
    void AfterRead();

    // The live arrows (pointing into Arrows), in registration order.
    std::vector<TutorialArrow*> _arrows;
    // Paths carry no stored id; every one read is kept.
    std::vector<TutorialPath> _paths;
    std::vector<std::unique_ptr<TutorialPhase>> _phases;
    int _lastArrowId = 0;
};
