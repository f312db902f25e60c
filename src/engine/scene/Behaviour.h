#pragma once

#include <cstdint>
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
    template <typename T> T* Map(T* original) const {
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
    Behaviour(const Behaviour& other) : _enabled(other._enabled), _mayOverride(other._mayOverride) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    // False until the behaviour is added to an object.
    bool HasGameObject() const { return _gameObject != nullptr; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine up to its first wait at once; the world resumes it on later frames until it
    // ends, the behaviour is destroyed or its object becomes inactive.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // When it joined its world: the frame calls behaviours in this order. 0 before it joins.
    std::uint64_t JoinOrder() const { return _joinOrder; }
    bool IsAsleep() const { return _asleep; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base steps tell the world that this kind of behaviour has nothing to do in them, and
    // the world stops calling them: a derived Update must not call Behaviour::Update.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // Called on a fresh copy after a template was cloned, before the copy awakes.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // Leaves Update and LateUpdate out until Wake(), for a behaviour that knows it has nothing to
    // do until it is told something; it stays enabled, and is still started and told the rest.
    void Sleep();
    void Wake();

    // Asks to be told (OnPoseChanged) whenever the object's world pose changes, through its own
    // transform or an ancestor's; the behaviour stops watching before it goes.
    void WatchPose(bool watch);
    virtual void OnPoseChanged() {}

private:
    friend class GameObject;
    friend class Transform;
    friend class World;

    enum FrameStep : std::uint8_t { UpdateStep = 1, LateUpdateStep = 2 };
    enum ListBit : std::uint8_t { InStartList = 1, InUpdateList = 2, InLateUpdateList = 4 };

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;
    bool _started = false;
    bool _destroyed = false;
    bool _asleep = false;
    bool _watchesPose = false;
    // The frame steps this behaviour's class may override; a base step clears its bit when run.
    std::uint8_t _mayOverride = UpdateStep | LateUpdateStep;
    // The world's lists this behaviour is in (as ListBits).
    std::uint8_t _inLists = 0;
    std::uint64_t _joinOrder = 0;
    // Its place among all the world's behaviours, while it belongs to one.
    std::size_t _registryIndex = 0;
    std::unique_ptr<Behaviour> (*_cloner)(const Behaviour&) = nullptr;
};

} // namespace engine
