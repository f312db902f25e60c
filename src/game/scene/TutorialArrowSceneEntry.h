#pragma once

#include "engine/tween/Tween.h"
#include "loop/GameTags.h"
#include "scene/TutorialSceneEntry.h"

// An arrow that hovers over a tutorial target, turning and bobbing while it is shown.
class TutorialArrowSceneEntry : public TutorialSceneEntry {
public:
    std::string_view Tag() const override { return GameTags::TutorialArrow; }

    void SetArrow(engine::GameObject* arrow) { _arrow = arrow; }
    engine::GameObject* Arrow() const { return _arrow; }
    bool IsAnimating() const { return _sequence.IsActive(); }

    // Over `point`, one unit above whatever is below it (two above the point when nothing is).
    void Place(Vec3 point);

protected:
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override { _arrow = map.Map(_arrow); }

private:
    engine::GameObject* _arrow = nullptr;
    engine::Tween _sequence;
};
