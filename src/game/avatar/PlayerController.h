#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ConnectionSet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/scene/Routine.h"
#include "loop/GameTags.h"
#include "loop/SceneEntry.h"

class AnimatorCallbacksController;

// The avatar the player steers: it runs by its velocity, keeps to the island floor, swings its
// axe, shows the tool in hand and a backpack of logs that grows with the wood carried.
class PlayerController : public SceneEntry {
public:
    static constexpr std::string_view DigAnimationKey = "Dig";
    static constexpr std::string_view MoveStateAnimationKey = "MoveState";
    // The swing; its end is the hit.
    static constexpr std::string_view DigClipName = "excavate";

    std::string_view Tag() const override { return GameTags::Player; }

    struct Parts {
        engine::CharacterBody* character = nullptr;
        engine::Animator* animator = nullptr;
        AnimatorCallbacksController* animatorCallbacks = nullptr;
        engine::GameObject* centerPivot = nullptr;
        std::vector<engine::GameObject*> backpackLogs;
        // One per dig tool kind: wood axe, golden axe, long axe.
        std::vector<engine::GameObject*> digTools;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // Units per second; set every frame from the player model.
    Vec3 Velocity{};
    // Raised when a swing ends; the synchronisation copies it into the model and clears it.
    bool IsHit = false;
    // The dig tool kind whose object is shown.
    int DigToolId = 0;

    Vec3 CenterPosition() const;
    Vec3 Forward() const { return GetTransform().Forward(); }
    void SetForward(Vec3 forward);

    void AnimateMove();
    void AnimateStay();
    void StartDig();
    void StopDig();
    void UpdateDigTool(int id);
    // One log per four units of wood, rounded up, as far as there are logs.
    void UpdateBackpackCapacity(int size);
    // Moves the avatar to `position` at the end of this frame, after the body has moved.
    void Teleport(Vec3 position);

    void OnAnimationStarted(std::string_view name);
    void OnAnimationEnded(std::string_view name);

    // Whether there is floor one cell from `position` along `direction`; a zero direction has none.
    bool IsCollidesWithFloor(Vec3 position, Vec3 direction);
    // Stops each horizontal component of Velocity that would step off the floor; the two axes are
    // tested apart, so a diagonal run along a shore slides along it.
    void ClampVelocityByBounds();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine TeleportAtEndOfFrame(Vec3 position);

    Parts _parts;
    // A floor probe only asks whether there is any floor: it stops at the first collider.
    std::array<engine::BoxCollider*, 1> _floorProbeHit{};
    // The animator's events while enabled.
    engine::ConnectionSet _animationEvents;
};
