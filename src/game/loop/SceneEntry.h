#pragma once

#include <string_view>

#include "core/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// The presentation side of one thing of the world: a behaviour on a scene object that the
// synchronisation shows, hides, moves and animates. The game logic reaches the scene only through
// entries.
class SceneEntry : public engine::Behaviour {
public:
    // What kind of scene object this is; one of the GameTags texts.
    virtual std::string_view Tag() const = 0;

    Vec3 Position() const { return GetTransform().Position(); }
    void SetPosition(Vec3 position) { GetTransform().SetPosition(position); }
    engine::GameObject& Object() const { return GetGameObject(); }

    // The object's own active flag, not the effective one.
    bool IsVisible() const { return GetGameObject().IsActiveSelf(); }
    // Writes only a change, so a per-frame caller does not re-enable the subtree.
    void SetIsVisible(bool visible);

    // The editor's validation step, run by the scene loader once an entry's settings are in place:
    // keeps the object's engine tag equal to the entry's Tag.
    virtual void OnValidate();

protected:
    // The creation step; does nothing here.
    void Awake() override {}
};

// Writes an object's own active flag only when it changes, so per-frame callers do not re-enable a
// subtree that is already shown. A missing object is left alone.
inline void SetActiveIfChanged(engine::GameObject* object, bool active) {
    if (object && object->IsActiveSelf() != active) {
        object->SetActive(active);
    }
}

// The engine's none test: no entry, or one whose scene object is on its way out.
inline bool IsNone(const SceneEntry* entry) {
    return entry == nullptr || entry->Object().IsDestroyed();
}
