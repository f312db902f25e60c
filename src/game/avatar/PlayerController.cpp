/*
 * Each frame Update trims Velocity against the floor and hands what is left to the character body,
 * so Velocity has to be set before that to count in the same frame. Animation events flow the
 * other way: handlers connected while the avatar is enabled raise IsHit, which nothing here lowers
 * again. The body, animator, event source and centre pivot may each be absent, and the methods
 * that use them then do nothing or fall back to the avatar's own position.
 */
#include "avatar/PlayerController.h"

#include <cmath>

#include "avatar/AnimatorCallbacksController.h"
#include "engine/physics/Physics.h"

namespace {
using NameHandler = engine::Delegate<void(std::string_view)>;

// Reduces a speed to -1, 0 or 1, so a floor probe reaches exactly one cell however fast the avatar
// runs.
float Sign(float value) {
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}
} // namespace

Vec3 PlayerController::CenterPosition() const {
    return _parts.centerPivot ? _parts.centerPivot->GetTransform().Position() : Position();
}

void PlayerController::SetForward(Vec3 forward) {
    if (forward.SqrMagnitude() > 0.0f) {
        GetTransform().SetRotation(Quat::LookRotation(forward));
    }
}

void PlayerController::AnimateMove() {
    if (_parts.animator) {
        _parts.animator->SetInteger(MoveStateAnimationKey, 1);
    }
}

void PlayerController::AnimateStay() {
    if (_parts.animator) {
        _parts.animator->SetInteger(MoveStateAnimationKey, 0);
    }
}

void PlayerController::StartDig() {
    if (_parts.animator) {
        _parts.animator->SetBool(DigAnimationKey, true);
    }
}

void PlayerController::StopDig() {
    if (_parts.animator) {
        _parts.animator->SetBool(DigAnimationKey, false);
    }
}

// An id that matches no index, such as -1, hides all the tools and is still stored in DigToolId.
void PlayerController::UpdateDigTool(int id) {
    for (std::size_t i = 0; i < _parts.digTools.size(); ++i) {
        SetActiveIfChanged(_parts.digTools[i], static_cast<int>(i) == id);
    }
    DigToolId = id;
}

void PlayerController::UpdateBackpackCapacity(int size) {
    // Halving here and stepping by two below makes four units per log. A size of 5 gives 3 halves,
    // so logs 0 and 1 show (0 and 2 are below 3) and log 2 does not (4 is not).
    const int halves = static_cast<int>(std::ceil(static_cast<float>(size) * 0.5f));
    for (std::size_t j = 0; j < _parts.backpackLogs.size(); ++j) {
        SetActiveIfChanged(_parts.backpackLogs[j], 2 * static_cast<int>(j) < halves);
    }
}

void PlayerController::Teleport(Vec3 position) {
    StartRoutine(TeleportAtEndOfFrame(position));
}

// The position is taken by value because the routine resumes after Teleport has returned, when a
// reference to its parameter would dangle.
engine::Routine PlayerController::TeleportAtEndOfFrame(Vec3 position) {
    co_await engine::EndOfFrame{};
    SetPosition(position);
}

void PlayerController::OnAnimationStarted(std::string_view) {}

void PlayerController::OnAnimationEnded(std::string_view name) {
    if (name == DigClipName) {
        IsHit = true;
    }
}

bool PlayerController::IsCollidesWithFloor(Vec3 position, Vec3 direction) {
    if (direction.SqrMagnitude() == 0.0f) {
        return false;
    }
    // Aims one unit below the neighbouring cell: from (2.5, 0.5, 3.5) heading along +x, the box is
    // placed at (3.5, -0.5, 3.5).
    const Vec3 probe = position + direction + Vec3{0.0f, -1.0f, 0.0f};
    return engine::Physics::OverlapBoxNonAlloc(GetWorld(), probe, {0.4f, 0.4f, 0.4f}, _floorProbeHit) > 0;
}

void PlayerController::ClampVelocityByBounds() {
    const Vec3 p = Position();
    // Snaps to the centre of the current cell: x = 2.3 becomes 3 - 0.5 = 2.5. A coordinate exactly
    // on a border counts to the lower cell, so 2.0 becomes 1.5.
    const Vec3 cell{std::ceil(p.x) - 0.5f, std::ceil(p.y) - 0.5f, std::ceil(p.z) - 0.5f};
    // A component that is already zero gives a zero direction, which reports no floor, so it is
    // just set to zero again.
    if (!IsCollidesWithFloor(cell, {Sign(Velocity.x), 0.0f, 0.0f})) {
        Velocity.x = 0.0f;
    }
    if (!IsCollidesWithFloor(cell, {0.0f, 0.0f, Sign(Velocity.z)})) {
        Velocity.z = 0.0f;
    }
}

void PlayerController::Update() {
    ClampVelocityByBounds();
    if (_parts.character) {
        _parts.character->SimpleMove(Velocity);
    }
}

void PlayerController::OnEnable() {
    SceneEntry::OnEnable();
    if (_parts.animatorCallbacks) {
        _animationEvents.Add(_parts.animatorCallbacks->AnimationStartedEvent.Connect(
            NameHandler::Bind<&PlayerController::OnAnimationStarted>(this)));
        _animationEvents.Add(_parts.animatorCallbacks->AnimationEndedEvent.Connect(
            NameHandler::Bind<&PlayerController::OnAnimationEnded>(this)));
    }
}

void PlayerController::OnDisable() {
    // Undoes what OnEnable connected, so that enabling again does not leave the handlers connected
    // twice.
    _animationEvents.Clear();
    SceneEntry::OnDisable();
}

// A cloned avatar starts with the template's pointers; without this mapping it would drive the
// template's body and animator. A pointer added to Parts needs a line here too.
void PlayerController::RemapReferences(const engine::CloneMap& map) {
    _parts.character = map.Map(_parts.character);
    _parts.animator = map.Map(_parts.animator);
    _parts.animatorCallbacks = map.Map(_parts.animatorCallbacks);
    _parts.centerPivot = map.Map(_parts.centerPivot);
    for (auto*& log : _parts.backpackLogs) {
        log = map.Map(log);
    }
    for (auto*& tool : _parts.digTools) {
        tool = map.Map(tool);
    }
}
