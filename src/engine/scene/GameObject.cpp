/*
 * Keeps the object tree, its cached active flags and the lifecycle of its behaviours in step.
 * Switching an object or moving it to another parent first recomputes the flags below it and has
 * the world relist the affected behaviours; the lifecycle calls follow, so a behaviour that is
 * told already sees the new state. Copying fills a second subtree and the clone map, but neither
 * registers nor awakens what it makes.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : _world(world), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // The flags below depend on this one, so an unchanged result ends the walk: under an inactive
    // parent, switching _activeSelf changes nothing further down.
    if (active == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = active;
    for (const auto& b : _behaviours) {
        if (b->_joinOrder != 0) {
            _world.Relist(*b);
        }
    }
    for (const auto& child : _children) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    bool wasActive = IsActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive && !_asset && !_destroyQueued) {
        PropagateActivation(nowActive);
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    // Indexes, not iterators: a behaviour may add components or children while it is told.
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour& b = *_behaviours[i];
        if (b._destroyed) {
            continue;
        }
        if (nowActive) {
            if (!b._awoken) {
                // Set before the call, so that a nested activation from inside Awake does not
                // awaken the behaviour twice.
                b._awoken = true;
                b.Awake();
            }
            if (b._enabled && !b._enabledCalled) {
                b._enabledCalled = true;
                b.OnEnable();
            }
        } else {
            if (b._enabledCalled) {
                b._enabledCalled = false;
                b.OnDisable();
            }
            _world.StopRoutines(b);
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        // A child that is itself switched off was inactive before and stays so with its whole
        // subtree, so nothing there is told.
        if (_children[i]->_activeSelf) {
            _children[i]->PropagateActivation(nowActive);
        }
    }
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b._gameObject = this;
    _behaviours.push_back(std::move(behaviour));
    if (_asset) {
        return;
    }
    _world.Register(b);
    if (IsActiveInHierarchy() && !_destroyQueued) {
        b._awoken = true;
        b.Awake();
        // Awake may have changed these flags, so they are read after it and not together with the
        // test above.
        if (b._enabled && !b._enabledCalled && !b._destroyed) {
            b._enabledCalled = true;
            b.OnEnable();
        }
    }
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == _parent) {
        return;
    }
    // Under itself or a descendant the object would own itself and drop out of the scene.
    for (const GameObject* o = parent; o; o = o->_parent) {
        if (o == this) {
            return;
        }
    }
    // Read through the old parent chain while it still stands. Scale is not kept: the local scale
    // carries over, so the world size can change.
    Vec3 position = _transform.Position();
    Quat rotation = _transform.Rotation();
    bool wasActive = IsActiveInHierarchy();

    // The watchers below move with the object, from the old ancestors' counts to the new ones'.
    const int watchers = _transform._poseWatchersBelow;
    // AddWatchersBelow climbs the current parent chain, so the old ancestors must be corrected
    // before _parent changes and the new ones after it.
    if (watchers != 0 && _parent) {
        _parent->_transform.AddWatchersBelow(-watchers);
    }
    auto& from = _world.SiblingsOf(*this);
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out of the slot first; erasing a slot that still owned this object would
    // destroy it in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    _parent = parent;
    (parent ? parent->_children : _world._roots).push_back(std::move(self));
    RefreshActiveInHierarchy();
    if (watchers != 0 && _parent) {
        _parent->_transform.AddWatchersBelow(watchers);
    }
    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
    }
    _transform.Moved();
    // Without keepWorldPose no local value is set, yet the new ancestors alter the world pose, so
    // the watchers are told here.
    _transform.PoseChanged();
    bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive && !_asset) {
        PropagateActivation(nowActive);
    }
}

// Takes one name per round: "a/b" looks for a child "a", then for "b" under it. The first child
// with a matching name is followed without trying later namesakes, inactive children count, an
// empty path gives this object, and a missing name gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == name) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::CopyInto(GameObject& copy, CloneMap& map) const {
    copy._tag = _tag;
    copy._activeSelf = _activeSelf;
    // Only within the copy for now; the world settles it once the copy has its parent.
    copy._activeInHierarchy = _activeSelf && (!copy._parent || copy._parent->_activeInHierarchy);
    copy._transform.SetLocalPosition(_transform.LocalPosition());
    copy._transform.SetLocalRotation(_transform.LocalRotation());
    copy._transform.SetLocalScale(_transform.LocalScale());
    map.Add(this, &copy);
    map.Add(&_transform, &copy._transform);
    for (const auto& b : _behaviours) {
        // A type that cannot be copy constructed has no cloner, so its behaviours are left out of
        // the copy.
        if (!b->_cloner || b->_destroyed) {
            continue;
        }
        std::unique_ptr<Behaviour> clone = b->_cloner(*b);
        // Behaviour's copy constructor leaves the owner and the cloner null, so both are set here;
        // with the cloner, the copy can be cloned in turn.
        clone->_gameObject = &copy;
        clone->_cloner = b->_cloner;
        map.Add(b.get(), clone.get());
        copy._behaviours.push_back(std::move(clone));
    }
    for (const auto& child : _children) {
        auto childCopy = std::make_unique<GameObject>(_world, child->_name);
        childCopy->_parent = &copy;
        child->CopyInto(*childCopy, map);
        copy._children.push_back(std::move(childCopy));
    }
}

} // namespace engine
