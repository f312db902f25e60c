#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Behaviour::GetTransform() const { return _gameObject->GetTransform(); }

World& Behaviour::GetWorld() const { return _gameObject->GetWorld(); }

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && !_gameObject->IsAsset() && _gameObject->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (!_gameObject || _gameObject->IsAsset() || !_gameObject->ActiveInHierarchy() || !_awoken) {
        return;
    }
    if (enabled && !_enabledCalled) {
        _enabledCalled = true;
        OnEnable();
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

void Behaviour::StartRoutine(Routine routine) { GetWorld().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopAllRoutines() { GetWorld().StopRoutines(*this); }

} // namespace engine
