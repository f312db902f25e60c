#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/scene/BehaviourList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/GameTime.h"
#include "engine/scene/Routine.h"
#include "engine/scene/ServiceSlots.h"

namespace engine {

class DrawItemCache;

// Progress of a scene that loads over several frames.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// The scene and its clock: owns the root objects and the templates ("assets", kept outside the
// scene), runs the behaviours' lifecycle and the routines, destroys objects at the end of the
// frame, and swaps scenes by name. One frame is one call of Step().
//
// A world also holds its services, one of each type (Get<T>()): whatever a game needs beside its
// objects lives here rather than in a global, so several worlds can run side by side, each on a
// thread of its own.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A template outside the scene: never updated, never found by tag; cloned with Instantiate.
    GameObject& CreateAsset(std::string name);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Queues the object and its subtree for destruction at the end of the frame.
    void Destroy(GameObject& object);
    // Marks a root object to survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // The first object in the scene, active in the hierarchy, with the tag; nullptr when none.
    GameObject* FindWithTag(std::string_view tag) const;
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : _roots) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }

    // Time
    const GameTime& Time() const { return _time; }
    void SetTargetFrameRate(int fps) { _time.targetFrameRate = fps; }
    void SetFixedDeltaTime(float seconds) { _time.fixedDeltaTime = seconds; }

    // One frame: advance the clock by `deltaTime`, start new behaviours, update, resume routines,
    // late update, render hooks, end-of-frame routines, destruction, pending scene load.
    void Step(float deltaTime);
    void SetApplicationFocus(bool hasFocus);
    bool IsInFrame() const { return _inFrame; }
    // Told after LateUpdate each frame: the backend draws here.
    CallbackList<>& FrameRendered() { return _frameRendered; }

    // Scenes
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(std::string name, SceneBuilder build);
    bool HasScene(std::string_view name) const;
    // Replaces the scene (keeping persistent objects): at the end of the frame inside a frame,
    // at once outside one.
    void LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    const std::string& ActiveSceneName() const { return _activeScene; }

    // Destroys every object, persistent ones included, as when the application quits. The
    // services stay until the world goes.
    void Shutdown();

    // Services
    // The world's service of type T, made on first use. A behaviour (a service that runs every
    // frame) is put on a persistent object of its own, named T::ServiceObjectName, and goes with it;
    // anything else is made as T(world), else as T(), and lives as long as the world.
    template <typename T> T& Get() {
        if (T* found = _services.Find<T>()) {
            return *found;
        }
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            GameObject& object = CreateObject(T::ServiceObjectName);
            DontDestroyOnLoad(object);
            T& service = object.AddComponent<T>();
            _services.Refer(service, static_cast<const Behaviour*>(&service));
            return service;
        } else if constexpr (std::is_constructible_v<T, World&>) {
            return _services.Own(std::make_unique<T>(*this));
        } else {
            return _services.Own(std::make_unique<T>());
        }
    }
    // The service of type T if it has been made, else nullptr.
    template <typename T> T* Find() const { return _services.Find<T>(); }
    // Changes whenever a service comes or goes (see ServiceLink).
    std::uint64_t ServiceStamp() const { return _services.Stamp(); }

    // What a renderer draws, kept up to date as objects change (see DrawItemCache); none until a
    // renderer asks, so a headless world pays nothing for it.
    DrawItemCache* DrawItems() const { return _drawItems.get(); }
    void KeepDrawItems(bool keep);

    // Routines (see Behaviour::StartRoutine).
    void StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutines(const Behaviour& owner);

private:
    friend class Behaviour;
    friend class GameObject;

    struct RoutineEntry {
        Behaviour* owner;
        Routine routine;
        float resumeAt;
        long waitFrame;
    };

    void Register(Behaviour& behaviour);
    // Puts the behaviour into the frame's lists it now belongs to; those it left forget it at the
    // next tidy.
    void Relist(Behaviour& behaviour);
    void TidyLists();
    void RebuildCrowdedLists();
    // The lists (as Behaviour::ListBits) the behaviour belongs in now.
    static std::uint8_t ListsWanted(const Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void CompactRegistry();
    void AwakeSubtree(GameObject& object);
    void Teardown(GameObject& object);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void ResumeRoutines(bool endOfFrame);
    void Schedule(RoutineEntry& entry);
    void AdvanceSceneLoads();
    void ReplaceScene(const std::string& name);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);

    // First, so the services outlive every object that may use them as it goes.
    ServiceSlots _services;
    // Before the objects too: it outlives every object that reports to it.
    std::unique_ptr<DrawItemCache> _drawItems;
    GameTime _time;
    // Summed in double precision: a float sum of 1/30 drifts by a third of a second in half an hour.
    double _elapsed = 0.0;
    bool _inFrame = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<std::unique_ptr<GameObject>> _assets;
    // Every behaviour of the scene in the order it joined (nullptr where one left), for what
    // reaches all of them; the frame's own steps walk only the lists below.
    std::vector<Behaviour*> _registry;
    std::size_t _registryHoles = 0;
    std::uint64_t _nextJoinOrder = 1;
    BehaviourList _toStart;
    BehaviourList _toUpdate;
    BehaviourList _toLateUpdate;
    // Whether a list may hold entries that left it.
    bool _listsUntidy = false;
    std::vector<GameObject*> _destroyQueue;
    std::vector<RoutineEntry> _routines;
    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::string _activeScene;
    std::string _pendingScene;
    std::vector<std::shared_ptr<SceneLoadOperation>> _asyncLoads;
    CallbackList<> _frameRendered;
};

} // namespace engine
