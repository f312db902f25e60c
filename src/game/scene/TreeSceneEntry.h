#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "scene/ResourceSceneEntry.h"

// A tree that shows fewer of its stages as it is chopped, shakes when hit, and blocks the player
// only while it is full enough.
class TreeSceneEntry : public ResourceSceneEntry {
public:
    static constexpr std::string_view ShakeAnimationKey = "Distort";
    // The same rock at a quarter of its size, for reduced motion.
    static constexpr std::string_view SoftShakeAnimationKey = "DistortSoftly";
    // An emptied tree topples over this long before it is gone in a puff (where it is drawn).
    static constexpr float FallDuration = 0.8f;
    // How far it tips, in degrees.
    static constexpr float FallAngle = 84.0f;

    std::string_view Tag() const override { return GameTags::Tree; }

    struct Parts {
        // From the first grade to the last; the more are shown, the fuller the tree.
        std::vector<engine::GameObject*> grades;
        int minCollidableGrade = 0;
        engine::Animator* animator = nullptr;
        engine::GameObject* dropPivot = nullptr;
        engine::BoxCollider* collider = nullptr;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // Shows current ÷ max of the grades, rounded up; with max 0 none. A hit sends chips flying,
    // a lost grade its leaves; the last hit fells the tree, which topples and is gone in a puff of
    // dust; grades that grow back pop up.
    void UpdateGrade(int current, int max);
    void Shake();
    Vec3 DropPosition() const {
        return _parts.dropPivot ? _parts.dropPivot->GetTransform().Position() : Position();
    }
    void SetIsColliderEnabled(bool enabled) {
        if (_parts.collider) {
            _parts.collider->SetEnabled(enabled);
        }
    }

    // Whether the tree is toppling now.
    bool IsFalling() const { return _fall.IsActive(); }

    // Takes the animator and collider of its own object and the pivot "DropPivot" when none is set.
    void OnValidate() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowChange(int current, int max, int gradesBefore);
    int ShownGrades() const;
    // Tips the shown grades over about the tree's foot, then hides them; true when it started.
    bool Fall();
    void EndFall();

    Parts _parts;
    engine::Tween _fall;
    std::vector<engine::GameObject*> _fallingGrades;
    // The amount of the last update; -1 before the first.
    int _lastAmount = -1;
};
