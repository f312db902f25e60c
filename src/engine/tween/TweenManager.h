#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Owns and runs every tween of a world, once per frame in game time. It is the world's service
// (world.Get<TweenManager>()) and lives on a persistent object of its own, made on first use. A
// tween bound to a scene object dies with it (without its callback). Tween slots are reused, so a
// steady stream of tweens allocates nothing.
class TweenManager : public Behaviour {
public:
    static constexpr const char* ServiceObjectName = "[Tweens]";

    TweenManager();
    TweenManager(const TweenManager&) = delete;
    ~TweenManager() override;

    // The scale swings around its rest value by `punch`, `vibrato` times over `duration`, its swings
    // below rest shrunk by `elasticity` (0 to 1), and is back at rest at the end.
    Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    // Moves the world position to `end` in `jumps` arcs that rise `height` above the straight path.
    Tween Jump(Transform& target, Vec3 end, float height, int jumps, float duration);
    Tween Move(Transform& target, Vec3 end, float duration);
    Tween LocalMove(Transform& target, Vec3 end, float duration);
    // Turns by the shortest way to a world (or local) rotation.
    Tween Rotate(Transform& target, Quat end, float duration);
    Tween LocalRotate(Transform& target, Quat end, float duration);
    Tween Scale(Transform& target, Vec3 end, float duration);
    Tween CreateSequence();

    // Advances every running tween; Update calls it with the frame's game time. Tweens made during
    // an advance start moving on the next one.
    void Advance(float deltaTime);
    // Kills every tween bound to `object`, optionally completing them; returns how many.
    int KillTweensOf(const GameObject& object, bool complete = false);
    void KillAll();
    // Running top-level tweens and sequences.
    int ActiveCount() const;

protected:
    void Update() override;

private:
    friend class Tween;
    enum class Kind : std::uint8_t {
        Move,
        LocalMove,
        Rotate,
        LocalRotate,
        Scale,
        Punch,
        Jump,
        Sequence,
        Callback
    };
    static constexpr std::uint32_t None = 0xFFFFFFFFu;

    struct Child {
        std::uint32_t slot;
        float start;
        bool done;
    };
    struct Slot {
        std::uint32_t generation = 1;
        bool alive = false;
        bool started = false;
        // In the live list (which keeps a slot until a tidy finds it dead).
        bool listed = false;
        Kind kind = Kind::Move;
        Ease ease = Ease::Linear;
        std::uint32_t parent = None;
        std::uint64_t birth = 0;
        Transform* target = nullptr;
        const GameObject* targetObject = nullptr;
        Vec3 from{};
        Vec3 to{};
        Quat fromRotation{};
        Quat toRotation{};
        Vec3 punch{};
        float height = 0.0f;
        int count = 0;
        float elasticity = 1.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        int loops = 1;
        int loopsDone = 0;
        std::vector<Child> children;
        float lastStart = 0.0f;
        TweenCallback onComplete;
    };

    Tween Create(Kind kind, Transform* target, float duration, Ease ease);
    Tween CreateTo(Kind kind, Transform& target, Vec3 end, float duration);
    Tween CreateTo(Kind kind, Transform& target, Quat end, float duration);
    static Slot* ResolveHandle(const Tween& tween);
    Slot* Resolve(const Tween& tween);
    std::uint32_t RootOf(std::uint32_t slot) const;
    bool IsAlive(std::uint32_t slot, std::uint32_t generation) const;
    void AddToSequence(const Tween& sequence, const Tween& tween, bool join);
    void AdvanceRoot(std::uint32_t slot, float deltaTime);
    // Places a tween at `time` within one round of it (sequences place their children).
    void GoToInRound(std::uint32_t slot, float time);
    // Places a tween inside a sequence at `time` within all its rounds.
    void GoToNested(std::uint32_t slot, float time);
    void Rewind(std::uint32_t slot);
    void Begin(Slot& slot);
    void Apply(Slot& slot, float progress);
    float TotalDuration(const Slot& slot) const;
    void RunCallback(std::uint32_t slot);
    void CompleteRoot(std::uint32_t slot);
    void Finish(std::uint32_t slot, bool runCallback);
    void Release(std::uint32_t slot);
    void BindTarget(Transform& target);
    // The slots alive now, in slot order (the order the game's tweens have always run in), into
    // `into`; drops the dead from the live list on the way.
    void LiveSlotsInOrder(std::vector<std::uint32_t>& into);

    // What this manager's handles hold: it points here while the manager lives and at nothing once
    // it is gone, so a handle that outlives its manager (or its world) stays safe.
    std::shared_ptr<TweenManager*> _anchor;
    std::deque<Slot> _slots;
    std::vector<std::uint32_t> _free;
    // Every slot taken since the list was last tidied, the dead among them until then: a frame
    // visits the few tweens alive, not every slot a busy moment once filled.
    std::vector<std::uint32_t> _live;
    // Where an advance and a kill keep the live slots they walk; a kill may come from a callback
    // within an advance, so each has its own, and a nested kill makes its own list.
    std::vector<std::uint32_t> _advancing;
    std::vector<std::uint32_t> _killing;
    bool _inKill = false;
    std::uint64_t _advanceSerial = 0;
};

} // namespace engine
