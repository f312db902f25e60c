/*
 * Keeps a behaviour's enabled, sleeping and pose-watching state, and tells the world or the
 * transform when it changes. Setters return early when nothing changes, so lists and counters are
 * touched once per real change.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Behaviour::GetTransform() const {
    return _gameObject->GetTransform();
}

World& Behaviour::GetWorld() const {
    return _gameObject->GetWorld();
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && !_gameObject->IsAsset() &&
           _gameObject->IsActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // The new state is stored before Relist, so the world sees it. A zero _joinOrder skips this.
    if (_joinOrder != 0) {
        GetWorld().Relist(*this);
    }
    if (!_gameObject || _gameObject->IsAsset() || !_gameObject->IsActiveInHierarchy() || !_awoken) {
        return;
    }
    // _enabledCalled pairs the callbacks: OnDisable runs only after an OnEnable. It is set before
    // the call, so a callback that calls SetEnabled again finds the current state.
    if (enabled && !_enabledCalled) {
        _enabledCalled = true;
        OnEnable();
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

void Behaviour::Update() {
    // Running this base body clears the step's bit; an override that calls it clears the bit too.
    _mayOverride &= static_cast<std::uint8_t>(~UpdateStep);
}

void Behaviour::LateUpdate() {
    _mayOverride &= static_cast<std::uint8_t>(~LateUpdateStep);
}

void Behaviour::Sleep() {
    if (!_asleep) {
        _asleep = true;
        if (_joinOrder != 0) {
            GetWorld().Relist(*this);
        }
    }
}

void Behaviour::Wake() {
    if (_asleep) {
        _asleep = false;
        if (_joinOrder != 0) {
            GetWorld().Relist(*this);
        }
    }
}

void Behaviour::WatchPose(bool watch) {
    if (_watchesPose == watch || !_gameObject) {
        return;
    }
    _watchesPose = watch;
    Transform& transform = _gameObject->GetTransform();
    // Each watcher adds one and later removes one, so the early return above keeps repeated calls
    // from unbalancing the counts.
    transform._ownPoseWatchers += watch ? 1 : -1;
    transform.AddWatchersBelow(watch ? 1 : -1);
}

void Behaviour::StartRoutine(Routine routine) {
    GetWorld().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    GetWorld().StopRoutines(*this);
}

} // namespace engine
