#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

// A node of the scene tree: a name, a tag, its own active flag, a transform, children and
// behaviours. Objects are owned by their parent, root objects by the world.
class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool IsActiveSelf() const { return _activeSelf; }
    // Kept up to date by SetActive and SetParent, since every frame asks it of every behaviour.
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    World& GetWorld() const { return _world; }
    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    // Moves this object under `parent` (nullptr: a root of the world), keeping its world pose.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    // A descendant by a path of child names separated by '/'.
    GameObject* Find(std::string_view path) const;

    bool IsDestroyed() const { return _destroyQueued; }
    // Templates live outside the scene: no lifecycle, never found.
    bool IsAsset() const { return _asset; }

    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_copy_constructible_v<T>) {
            component->_cloner = [](const Behaviour& b) -> std::unique_ptr<Behaviour> {
                return std::make_unique<T>(static_cast<const T&>(b));
            };
        }
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T> T* GetComponent() const {
        for (const auto& b : _behaviours) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->_destroyed) {
                return t;
            }
        }
        return nullptr;
    }

    // Depth first through this object and its descendants; inactive ones only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return;
        }
        for (const auto& b : _behaviours) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->_destroyed) {
                out.push_back(t);
            }
        }
        for (const auto& child : _children) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return _behaviours; }

private:
    friend class World;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    void PropagateActivation(bool nowActive);
    // Recomputes IsActiveInHierarchy() here and below after this object's flag or parent changed,
    // and tells the world which behaviours it affects.
    void RefreshActiveInHierarchy();
    void CopyInto(GameObject& copy, CloneMap& map) const;

    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    bool _persistent = false;
    bool _asset = false;
    GameObject* _parent = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Behaviour>> _behaviours;
};

} // namespace engine
