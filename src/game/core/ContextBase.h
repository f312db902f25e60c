#pragma once

#include "core/Vec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

// A behaviour that owns a group of models, commands and services and drives them through the
// scene object's lifecycle: the creation step (Awake), the start step (Start), the frame step
// (Update) and the destruction step (OnDestroy). A derived context that overrides a step calls
// the base step first.
class ContextBase : public engine::Behaviour {
public:
    // The game time in seconds, the same value throughout one frame.
    float Tick() const { return GetWorld().Time().time; }
    float DeltaTime() const { return GetWorld().Time().deltaTime; }
    Vec3 Position() const { return GetTransform().Position(); }

    // Finds the first active object with `tag` and returns its component of type T, or nullptr.
    template <typename T> T* FindByTag(std::string_view tag) const {
        engine::GameObject* object = GetWorld().FindWithTag(tag);
        return object ? object->GetComponent<T>() : nullptr;
    }

protected:
    void Awake() override { ResolveDependencies(); }
    void Start() override {}
    void Update() override {}
    void OnDestroy() override {}
    virtual void ResolveDependencies() {}
};

// The long-lived context that outlives scenes.
class CrossContextBase : public ContextBase {
public:
    virtual void SubContextAwaken(ContextBase& /*subContext*/) {}
    virtual void SubContextDisposed(ContextBase& /*subContext*/) {}
};
