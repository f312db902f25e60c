#pragma once

#include <memory>
#include <unordered_map>

#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Maps objects and behaviours of a cloned template to their copies, so that a cloned behaviour
// that points into its own template subtree can point into the copy instead.
class CloneMap {
public:
    void Add(const void* original, void* copy) { _copies[original] = copy; }
    // The copy of `original`, or `original` itself when it lies outside the cloned subtree.
    template <typename T>
    T* Map(T* original) const {
        auto it = _copies.find(original);
        return it == _copies.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> _copies;
};

// A component attached to a scene object. The world calls its lifecycle steps:
// Awake when the object is created (or first becomes active), OnEnable/OnDisable when it becomes
// active or inactive, Start before its first frame, Update every frame, LateUpdate after all
// frame work, OnDestroy when it is destroyed, OnApplicationFocus when the application gains or
// loses focus.
class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : _enabled(other._enabled) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    // False until the behaviour is added to an object.
    bool HasGameObject() const { return _gameObject != nullptr; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine up to its first wait at once; the world resumes it on later frames until it
    // ends, the behaviour is destroyed or its object becomes inactive.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // Called on a fresh copy after a template was cloned, before the copy awakes.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;
    bool _started = false;
    bool _destroyed = false;
    std::unique_ptr<Behaviour> (*_cloner)(const Behaviour&) = nullptr;
};

} // namespace engine
