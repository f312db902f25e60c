#include "engine/scene/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/DrawItemCache.h"

namespace engine {
namespace {

template <typename F> void ForEachBehaviour(GameObject& object, F&& f) {
    for (std::size_t i = 0; i < object.Behaviours().size(); ++i) {
        f(*object.Behaviours()[i]);
    }
    for (std::size_t i = 0; i < object.Children().size(); ++i) {
        ForEachBehaviour(*object.Children()[i], f);
    }
}

// Depth first, parents before their children, in creation order. Recursive rather than with a stack
// of its own, because the contexts look their services up while the game runs and a lookup must
// not allocate.
GameObject* FindActiveWithTag(const GameObject& object, std::string_view tag) {
    if (!object.IsActiveSelf() || object.IsDestroyed()) {
        return nullptr;
    }
    if (object.Tag() == tag) {
        return const_cast<GameObject*>(&object);
    }
    for (const auto& child : object.Children()) {
        if (GameObject* found = FindActiveWithTag(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

World::World() = default;

World::~World() {
    Shutdown();
}

void World::KeepDrawItems(bool keep) {
    if (keep && !_drawItems) {
        _drawItems = std::make_unique<DrawItemCache>(*this);
    } else if (!keep && _drawItems) {
        _drawItems->Detach();
        _drawItems.reset();
    }
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref._parent = parent;
    if (parent) {
        ref._asset = parent->_asset;
        ref._activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    return ref;
}

GameObject& World::CreateAsset(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    object->_asset = true;
    GameObject& ref = *object;
    _assets.push_back(std::move(object));
    return ref;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, original.Name());
    GameObject& copy = *object;
    CloneMap map;
    original.CopyInto(copy, map);
    copy._parent = parent;
    (parent ? parent->_children : _roots).push_back(std::move(object));
    copy.RefreshActiveInHierarchy();
    ForEachBehaviour(copy, [&](Behaviour& b) { b.RemapReferences(map); });
    ForEachBehaviour(copy, [&](Behaviour& b) { Register(b); });
    if (copy.IsActiveInHierarchy() && !copy._asset) {
        AwakeSubtree(copy);
    }
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject& copy = Instantiate(original, parent);
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    return copy;
}

void World::Register(Behaviour& behaviour) {
    behaviour._joinOrder = _nextJoinOrder++;
    behaviour._registryIndex = _registry.size();
    _registry.push_back(&behaviour);
    Relist(behaviour);
}

void World::Unregister(Behaviour& behaviour) {
    if (behaviour._joinOrder == 0 || behaviour._registryIndex >= _registry.size() ||
        _registry[behaviour._registryIndex] != &behaviour) {
        return;
    }
    _registry[behaviour._registryIndex] = nullptr;
    ++_registryHoles;
    Relist(behaviour);
}

void World::CompactRegistry() {
    // Only once most of it is holes, so a world that destroys a little every frame pays for the
    // sweep rarely, and one that tears down a whole scene pays once.
    if (_registryHoles * 2 <= _registry.size()) {
        return;
    }
    std::erase(_registry, nullptr);
    for (std::size_t i = 0; i < _registry.size(); ++i) {
        _registry[i]->_registryIndex = i;
    }
    _registryHoles = 0;
}

std::uint8_t World::ListsWanted(const Behaviour& b) {
    std::uint8_t wanted = 0;
    if (!b.IsActiveAndEnabled()) {
        return wanted;
    }
    if (!b._started) {
        wanted |= Behaviour::InStartList;
    }
    if (!b._asleep && (b._mayOverride & Behaviour::UpdateStep)) {
        wanted |= Behaviour::InUpdateList;
    }
    if (!b._asleep && (b._mayOverride & Behaviour::LateUpdateStep)) {
        wanted |= Behaviour::InLateUpdateList;
    }
    return wanted;
}

void World::Relist(Behaviour& b) {
    const std::uint8_t wanted = ListsWanted(b);
    const std::uint8_t joining = wanted & static_cast<std::uint8_t>(~b._inLists);
    if ((b._inLists & ~wanted) != 0) {
        _listsUntidy = true;
    }
    b._inLists |= joining;
    if (joining & Behaviour::InStartList) {
        _toStart.Add(b);
    }
    if (joining & Behaviour::InUpdateList) {
        _toUpdate.Add(b);
    }
    if (joining & Behaviour::InLateUpdateList) {
        _toLateUpdate.Add(b);
    }
}

void World::RebuildCrowdedLists() {
    // A scene just built or shown has more newcomers than a merge handles well: walking every
    // behaviour once, in the order they joined, puts each list in order without a sort.
    auto rebuild = [this](BehaviourList& list, std::uint8_t bit) {
        if (list.PendingCount() * 8 > _registry.size()) {
            list.Rebuild(_registry, [bit](const Behaviour& b) { return (b._inLists & bit) != 0; });
        }
    };
    rebuild(_toStart, Behaviour::InStartList);
    rebuild(_toUpdate, Behaviour::InUpdateList);
    rebuild(_toLateUpdate, Behaviour::InLateUpdateList);
}

void World::TidyLists() {
    _listsUntidy = false;
    auto keeper = [](std::uint8_t bit) {
        return [bit](Behaviour& b) {
            if (ListsWanted(b) & bit) {
                return true;
            }
            b._inLists &= static_cast<std::uint8_t>(~bit);
            return false;
        };
    };
    _toStart.Tidy(keeper(Behaviour::InStartList));
    _toUpdate.Tidy(keeper(Behaviour::InUpdateList));
    _toLateUpdate.Tidy(keeper(Behaviour::InLateUpdateList));
}

void World::AwakeSubtree(GameObject& object) {
    // Every behaviour of a fresh copy awakes before any of them is enabled, as a loaded scene does.
    std::vector<Behaviour*> fresh;
    ForEachBehaviour(object, [&](Behaviour& b) {
        if (b.GetGameObject().IsActiveInHierarchy()) {
            fresh.push_back(&b);
        }
    });
    // An Awake may hide the copy (or part of it): what is hidden by then awakes and is enabled only
    // when it is shown.
    for (Behaviour* b : fresh) {
        if (!b->_awoken && !b->_destroyed && b->GetGameObject().IsActiveInHierarchy()) {
            b->_awoken = true;
            b->Awake();
        }
    }
    for (Behaviour* b : fresh) {
        if (b->_awoken && b->_enabled && !b->_enabledCalled && !b->_destroyed &&
            b->GetGameObject().IsActiveInHierarchy()) {
            b->_enabledCalled = true;
            b->OnEnable();
        }
    }
}

void World::Destroy(GameObject& object) {
    if (object._destroyQueued) {
        return;
    }
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_destroyQueued = true;
        for (const auto& child : o->_children) {
            stack.push_back(child.get());
        }
    }
    _destroyQueue.push_back(&object);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent) {
        root = root->_parent;
    }
    root->_persistent = true;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& root : _roots) {
        if (GameObject* found = FindActiveWithTag(*root, tag)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject& object) {
    if (object._parent) {
        return object._parent->_children;
    }
    if (object._asset) {
        auto it =
            std::find_if(_assets.begin(), _assets.end(), [&](const auto& p) { return p.get() == &object; });
        if (it != _assets.end()) {
            return _assets;
        }
    }
    return _roots;
}

void World::Step(float deltaTime) {
    _inFrame = true;
    _time.deltaTime = deltaTime;
    _elapsed += deltaTime;
    _time.time = static_cast<float>(_elapsed);
    ++_time.frameCount;

    // What joins during the frame waits for the next one.
    const std::uint64_t joinedBefore = _nextJoinOrder;
    RebuildCrowdedLists();
    _toStart.VisitBefore(joinedBefore, [this](Behaviour& b) {
        if (!b._started && b.IsActiveAndEnabled()) {
            b._started = true;
            _listsUntidy = true;
            b.Start();
        }
    });
    _toUpdate.VisitBefore(joinedBefore, [this](Behaviour& b) {
        if (b._started && !b._asleep && b.IsActiveAndEnabled()) {
            b.Update();
            _listsUntidy |= (b._mayOverride & Behaviour::UpdateStep) == 0;
        }
    });
    ResumeRoutines(false);
    _toLateUpdate.VisitBefore(joinedBefore, [this](Behaviour& b) {
        if (b._started && !b._asleep && b.IsActiveAndEnabled()) {
            b.LateUpdate();
            _listsUntidy |= (b._mayOverride & Behaviour::LateUpdateStep) == 0;
        }
    });
    _frameRendered.Raise();
    ResumeRoutines(true);
    ProcessDestroyQueue();
    if (_listsUntidy) {
        TidyLists();
    }
    AdvanceSceneLoads();
    _inFrame = false;
    if (!_pendingScene.empty()) {
        std::string name = std::exchange(_pendingScene, {});
        ReplaceScene(name);
    }
}

void World::SetApplicationFocus(bool hasFocus) {
    for (std::size_t i = 0; i < _registry.size(); ++i) {
        Behaviour* b = _registry[i];
        if (b && b->IsActiveAndEnabled()) {
            b->OnApplicationFocus(hasFocus);
        }
    }
}

void World::Teardown(GameObject& object) {
    // Gone now, whatever queued it: a queue entry left behind would point at freed memory (or at
    // a new object that reuses it) when the queue is worked.
    std::erase(_destroyQueue, &object);
    if (_drawItems) {
        _drawItems->ForgetMoved(object.GetTransform());
    }
    for (std::size_t i = 0; i < object._behaviours.size(); ++i) {
        Behaviour& b = *object._behaviours[i];
        if (b._destroyed) {
            continue;
        }
        if (b._enabledCalled) {
            b._enabledCalled = false;
            b.OnDisable();
        }
        if (b._awoken) {
            b.OnDestroy();
        }
        b._destroyed = true;
        b.WatchPose(false);
        StopRoutines(b);
        _services.WithdrawHeldBy(&b);
        Unregister(b);
    }
    // A child may leave in its OnDestroy (or move a sibling out): step on only when the child just
    // torn down is still in its place, so the one that slid into it is not skipped.
    for (std::size_t i = 0; i < object._children.size();) {
        GameObject* child = object._children[i].get();
        Teardown(*child);
        if (i < object._children.size() && object._children[i].get() == child) {
            ++i;
        }
    }
}

void World::DestroyNow(GameObject& object) {
    object._destroyQueued = true;
    Teardown(object);
    // The lists must let go of the torn-down behaviours before they are freed.
    if (_listsUntidy) {
        TidyLists();
    }
    auto& siblings = SiblingsOf(object);
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
        siblings.erase(it);
    }
}

void World::ProcessDestroyQueue() {
    // Destruction may queue more (a behaviour destroying others in OnDestroy): loop until empty.
    while (!_destroyQueue.empty()) {
        GameObject* object = _destroyQueue.front();
        _destroyQueue.erase(_destroyQueue.begin());
        // An ancestor destroyed earlier in this pass took the object with it.
        bool stillThere = false;
        auto& siblings = SiblingsOf(*object);
        for (const auto& p : siblings) {
            stillThere |= p.get() == object;
        }
        if (stillThere) {
            DestroyNow(*object);
        }
    }
    CompactRegistry();
}

void World::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.IsValid()) {
        return;
    }
    routine.Resume();
    if (routine.IsDone()) {
        return;
    }
    RoutineEntry entry{&owner, std::move(routine), 0.0f, _time.frameCount};
    Schedule(entry);
    _routines.push_back(std::move(entry));
}

void World::Schedule(RoutineEntry& entry) {
    entry.waitFrame = _time.frameCount;
    entry.resumeAt = entry.routine.Wait().kind == RoutineWait::Kind::Seconds
                         ? _time.time + entry.routine.Wait().seconds
                         : _time.time;
}

void World::StopRoutines(const Behaviour& owner) {
    for (auto& entry : _routines) {
        if (entry.owner == &owner) {
            entry.owner = nullptr;
        }
    }
}

void World::ResumeRoutines(bool endOfFrame) {
    // Routines started during this pass wait for the next one: one started at the end of a frame
    // that waits for the end of a frame means the next frame's end.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = _routines[i];
        if (!entry.owner || entry.routine.IsDone()) {
            continue;
        }
        const RoutineWait& wait = entry.routine.Wait();
        bool due = false;
        if (endOfFrame) {
            due = wait.kind == RoutineWait::Kind::EndOfFrame;
        } else if (wait.kind == RoutineWait::Kind::NextFrame) {
            due = _time.frameCount > entry.waitFrame;
        } else if (wait.kind == RoutineWait::Kind::Seconds) {
            due = _time.frameCount > entry.waitFrame && _time.time >= entry.resumeAt;
        }
        if (!due) {
            continue;
        }
        // Resuming may start new routines and grow the list: work on the entry through its index.
        Routine routine = std::move(entry.routine);
        routine.Resume();
        RoutineEntry& again = _routines[i];
        again.routine = std::move(routine);
        if (!again.routine.IsDone()) {
            Schedule(again);
        }
    }
    std::erase_if(_routines, [](const RoutineEntry& e) { return !e.owner || e.routine.IsDone(); });
}

void World::RegisterScene(std::string name, SceneBuilder build) {
    _scenes[std::move(name)] = std::move(build);
}

bool World::HasScene(std::string_view name) const {
    return _scenes.find(name) != _scenes.end();
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        throw std::invalid_argument("Unknown scene: " + std::string(name));
    }
    if (_inFrame) {
        _pendingScene = std::string(name);
    } else {
        ReplaceScene(std::string(name));
    }
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        throw std::invalid_argument("Unknown scene: " + std::string(name));
    }
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->sceneName = std::string(name);
    _asyncLoads.push_back(operation);
    return operation;
}

void World::AdvanceSceneLoads() {
    // An asynchronous load reaches 0.9 on its first frame and waits there until activation is
    // allowed; the scene is then replaced at the end of the next frame.
    for (auto it = _asyncLoads.begin(); it != _asyncLoads.end();) {
        SceneLoadOperation& op = **it;
        if (op.progress < 0.9f) {
            op.progress = 0.9f;
            ++it;
        } else if (op.allowSceneActivation) {
            _pendingScene = op.sceneName;
            op.progress = 1.0f;
            op.isDone = true;
            it = _asyncLoads.erase(it);
        } else {
            ++it;
        }
    }
}

void World::ReplaceScene(const std::string& name) {
    for (std::size_t i = _roots.size(); i-- > 0;) {
        if (!_roots[i]->_persistent) {
            DestroyNow(*_roots[i]);
        }
    }
    CompactRegistry();
    _activeScene = name;
    _scenes.at(name)(*this);
}

void World::Shutdown() {
    while (!_roots.empty()) {
        DestroyNow(*_roots.back());
    }
    _destroyQueue.clear();
    _routines.clear();
    _registry.clear();
    _registryHoles = 0;
    _toStart.Clear();
    _toUpdate.Clear();
    _toLateUpdate.Clear();
    _listsUntidy = false;
    _assets.clear();
}

} // namespace engine
