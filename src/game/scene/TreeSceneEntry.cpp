#include "scene/TreeSceneEntry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/fx/Effects.h"
#include "engine/fx/Motion.h"
#include "engine/tween/Tweens.h"
#include "scene/SceneEffects.h"
#include "scene/ScenePop.h"

namespace {
// The number of grades shown; a quotient that is not finite (max 0) shows none.
int GradesToShow(int current, int max, std::size_t gradeCount) {
    // With 5 of 10 left and 3 grades this is 1.5, which rounds up to 2; even 1 of 10 gives 0.3 and
    // keeps one grade shown.
    float shown = static_cast<float>(current) / static_cast<float>(max) * static_cast<float>(gradeCount);
    if (!std::isfinite(shown)) {
        return std::numeric_limits<int>::min();
    }
    // Beyond the grades (or below none) every count shows the same; held there, it converts safely.
    return static_cast<int>(std::ceil(std::clamp(shown, -1.0f, static_cast<float>(gradeCount))));
}

// Where a grade's look stands: the models of a grade sit above its own node.
Vec3 PartCentre(const engine::GameObject& grade) {
    const engine::GameObject& part = grade.Children().empty() ? grade : *grade.Children().front();
    return part.GetTransform().Position() + Vec3{0.0f, 0.5f, 0.0f};
}

} // namespace

void TreeSceneEntry::UpdateGrade(int current, int max) {
    // A fall still running ends first: what it shows is what the last update hid.
    EndFall();
    const int gradesBefore = ShownGrades();
    const int count = GradesToShow(current, max, _parts.grades.size());
    // The last hit fells the tree: its grades topple before they go.
    const bool felled = count <= 0 && gradesBefore > 0 && _lastAmount > current && Fall();
    for (std::size_t i = 0; i < _parts.grades.size(); ++i) {
        if (!felled) {
            SetActiveIfChanged(_parts.grades[i], static_cast<int>(i) < count);
        }
    }
    // A misauthored grade index leaves the obstacle as it is rather than reading past the list.
    const int collidable = _parts.minCollidableGrade;
    if (collidable >= 0 && collidable < static_cast<int>(_parts.grades.size()) &&
        _parts.grades[static_cast<std::size_t>(collidable)]) {
        SetIsColliderEnabled(collidable < count);
    }
    ShowChange(current, max, gradesBefore);
    _lastAmount = current;
}

bool TreeSceneEntry::Fall() {
    if (!engine::Effects::IfDrawn(GetWorld())) {
        return false;
    }
    _fallingGrades.clear();
    for (engine::GameObject* grade : _parts.grades) {
        if (grade && grade->IsActiveSelf()) {
            _fallingGrades.push_back(grade);
        }
    }
    if (_fallingGrades.empty()) {
        return false;
    }
    // Every grade stands on the tree's foot, so turning each about its own node turns the tree
    // about its foot. It falls to the side, across the camera's view, the way its id says.
    const engine::GameObject* look = _fallingGrades.front()->Parent();
    const Quat lookRotation = look ? look->GetTransform().Rotation() : Quat::Identity();
    const Vec3 worldAxis{0.0f, 0.0f, Id() % 2 == 0 ? 1.0f : -1.0f};
    const Vec3 localAxis = lookRotation.Inverse() * worldAxis;
    const Quat tipped = Quat::AngleAxis(FallAngle, localAxis);
    engine::Tween sequence = engine::Tweens::Sequence(GetWorld());
    for (std::size_t i = 0; i < _fallingGrades.size(); ++i) {
        engine::Tween tip =
            engine::Tweens::LocalRotate(_fallingGrades[i]->GetTransform(), tipped, FallDuration);
        tip.SetEase(engine::Ease::InQuad);
        if (i == 0) {
            sequence.Append(tip);
        } else {
            sequence.Join(tip);
        }
    }
    sequence.OnComplete([this] {
        _fall = {};
        EndFall();
    });
    _fall = sequence;
    return true;
}

void TreeSceneEntry::EndFall() {
    if (_fallingGrades.empty()) {
        return;
    }
    if (_fall.IsActive()) {
        _fall.Kill(false);
        _fall = {};
    }
    Vec3 landing = Position();
    for (engine::GameObject* grade : _fallingGrades) {
        landing = PartCentre(*grade);
        grade->GetTransform().SetLocalRotation(Quat::Identity());
        SetActiveIfChanged(grade, false);
    }
    _fallingGrades.clear();
    SceneEffects::Puff(GetWorld(), landing);
    SceneEffects::Leaves(GetWorld(), landing);
}

int TreeSceneEntry::ShownGrades() const {
    int shown = 0;
    for (const engine::GameObject* grade : _parts.grades) {
        shown += grade && grade->IsActiveSelf() ? 1 : 0;
    }
    return shown;
}

void TreeSceneEntry::ShowChange(int current, int max, int gradesBefore) {
    if (_lastAmount < 0 || current == _lastAmount) {
        return;
    }
    engine::World& world = GetWorld();
    if (current < _lastAmount) {
        SceneEffects::WoodChips(world, DropPosition());
        const std::size_t lastShown = static_cast<std::size_t>(gradesBefore) - 1;
        if (ShownGrades() < gradesBefore && gradesBefore > 0 && _parts.grades[lastShown]) {
            SceneEffects::Leaves(world, PartCentre(*_parts.grades[lastShown]));
        }
        if (current <= 0 && !IsFalling()) {
            SceneEffects::Puff(world, Position() + Vec3{0.0f, 0.6f, 0.0f});
        }
        return;
    }
    if (current >= max) {
        for (std::size_t i = static_cast<std::size_t>(std::max(gradesBefore, 0)); i < _parts.grades.size();
             ++i) {
            if (_parts.grades[i] && _parts.grades[i]->IsActiveSelf()) {
                ScenePop::PopIn(*_parts.grades[i]);
            }
        }
    }
}

void TreeSceneEntry::Shake() {
    if (_parts.animator) {
        const bool reduced = GetWorld().Get<engine::Motion>().Reduced;
        _parts.animator->SetTrigger(reduced ? SoftShakeAnimationKey : ShakeAnimationKey);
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
    // Each reference goes through the map so that a clone drives its own grades, animator, pivot
    // and collider.
    for (auto*& grade : _parts.grades) {
        grade = map.Map(grade);
    }
    _parts.animator = map.Map(_parts.animator);
    _parts.dropPivot = map.Map(_parts.dropPivot);
    _parts.collider = map.Map(_parts.collider);
}
