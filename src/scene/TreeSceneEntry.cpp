#include "scene/TreeSceneEntry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The number of grades shown; a quotient that is not finite (max 0) shows none.
int GradesToShow(int current, int max, std::size_t gradeCount) {
    float shown = static_cast<float>(current) / static_cast<float>(max) * static_cast<float>(gradeCount);
    if (!std::isfinite(shown)) {
        return std::numeric_limits<int>::min();
    }
    // Beyond the grades (or below none) every count shows the same; held there, it converts safely.
    return static_cast<int>(std::ceil(std::clamp(shown, -1.0f, static_cast<float>(gradeCount))));
}
} // namespace

void TreeSceneEntry::UpdateGrade(int current, int max) {
    const int count = GradesToShow(current, max, _parts.grades.size());
    for (std::size_t i = 0; i < _parts.grades.size(); ++i) {
        SetActiveIfChanged(_parts.grades[i], static_cast<int>(i) < count);
    }
    // A misauthored grade index leaves the obstacle as it is rather than reading past the list.
    const int collidable = _parts.minCollidableGrade;
    if (collidable >= 0 && collidable < static_cast<int>(_parts.grades.size()) && _parts.grades[collidable]) {
        SetIsColliderEnabled(_parts.grades[collidable]->ActiveSelf());
    }
}

void TreeSceneEntry::Shake() {
    if (_parts.animator) {
        _parts.animator->SetTrigger(ShakeAnimationKey);
    }
}

void TreeSceneEntry::OnValidate() {
    ResourceSceneEntry::OnValidate();
    if (!_parts.animator) {
        _parts.animator = GetGameObject().GetComponent<engine::Animator>();
    }
    if (!_parts.collider) {
        _parts.collider = GetGameObject().GetComponent<engine::BoxCollider>();
    }
    if (!_parts.dropPivot) {
        _parts.dropPivot = GetGameObject().Find("DropPivot");
    }
}

void TreeSceneEntry::RemapReferences(const engine::CloneMap& map) {
    for (auto*& grade : _parts.grades) {
        grade = map.Map(grade);
    }
    _parts.animator = map.Map(_parts.animator);
    _parts.dropPivot = map.Map(_parts.dropPivot);
    _parts.collider = map.Map(_parts.collider);
}
