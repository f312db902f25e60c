/*
 * Runs timed animations of transforms, alone or nested in sequences. Each tween lives in a
 * reusable slot, and a Tween handle names it by manager anchor, index and generation, so a handle
 * to an ended tween stops resolving once its slot is released. Update passes the frame time to
 * Advance, which steps root tweens through AdvanceRoot; GoToInRound then writes a target's value
 * or places a sequence's children at their own times. User callbacks run in the middle of this and
 * may create or end tweens, so code after a callback looks slots up again by index and checks the
 * generation before going on.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/Motion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenTargetLink.h"

namespace engine {
namespace {

constexpr float TwoPi = 6.28318530718f;
// An endless loop of a very short tween plays at most this many rounds in one frame.
constexpr int MaxRoundsPerAdvance = 1000;

} // namespace

TweenManager::TweenManager() : _anchor(std::make_shared<TweenManager*>(this)) {}

// Handles share the anchor and can outlive the manager; clearing the pointer inside it makes
// Manager() return null for all of them.
TweenManager::~TweenManager() {
    *_anchor = nullptr;
}

TweenManager* Tween::Manager() const {
    return _manager ? *_manager : nullptr;
}

// Runs when the target object's link component is destroyed, so no slot is left holding a pointer
// to a transform that is gone. The manager may already have gone from the world, hence the null
// check.
TweenTargetLink::~TweenTargetLink() {
    if (TweenManager* manager = _world.Find<TweenManager>()) {
        manager->KillTweensOf(_object);
    }
}

// --- Creating ---

Tween TweenManager::Create(Kind kind, Transform* target, float duration, Ease ease) {
    if (target) {
        BindTarget(*target);
    }
    std::uint32_t index;
    if (_free.empty()) {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    } else {
        // A reused slot keeps the generation that Release raised, so handles to its previous tween
        // do not match the new one.
        index = _free.back();
        _free.pop_back();
    }
    Slot& slot = _slots[index];
    // A slot released and reused before the next LiveSlotsInOrder is still in the live list;
    // adding it again would make it advance twice in a frame.
    if (!slot.listed) {
        slot.listed = true;
        _live.push_back(index);
    }
    slot.alive = true;
    slot.started = false;
    slot.kind = kind;
    slot.ease = ease;
    slot.parent = None;
    // Marks the advance during which the tween was made, so that Advance can leave out tweens
    // created by callbacks of the same pass.
    slot.birth = _advanceSerial;
    slot.target = target;
    slot.targetObject = target ? &target->Owner() : nullptr;
    slot.duration = std::max(duration, 0.0f);
    slot.elapsed = 0.0f;
    slot.loops = 1;
    slot.loopsDone = 0;
    slot.children.clear();
    slot.lastStart = 0.0f;
    slot.onComplete = nullptr;
    return Tween(_anchor, index, slot.generation);
}

// Gives the object one link component however many tweens it gets; the link ends them when it is
// destroyed.
void TweenManager::BindTarget(Transform& target) {
    GameObject& object = target.Owner();
    if (!object.GetComponent<TweenTargetLink>()) {
        object.AddComponent<TweenTargetLink>(object.GetWorld(), object);
    }
}

Tween TweenManager::PunchScale(Transform& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween tween = Create(Kind::Punch, &target, duration, Ease::Linear);
    Slot& slot = _slots[tween._index];
    // Reduced motion keeps the punch's rhythm and shrinks its swing.
    slot.punch = punch * GetWorld().Get<Motion>().Amount();
    slot.count = std::max(vibrato, 1);
    slot.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

// The jump count is at least 1. The start position is not read here but in Begin, when the tween
// first plays.
Tween TweenManager::Jump(Transform& target, Vec3 end, float height, int jumps, float duration) {
    Tween tween = Create(Kind::Jump, &target, duration, Ease::Linear);
    Slot& slot = _slots[tween._index];
    slot.to = end;
    slot.height = height;
    slot.count = std::max(jumps, 1);
    return tween;
}

Tween TweenManager::CreateTo(Kind kind, Transform& target, Vec3 end, float duration) {
    Tween tween = Create(kind, &target, duration, Ease::OutQuad);
    _slots[tween._index].to = end;
    return tween;
}

Tween TweenManager::CreateTo(Kind kind, Transform& target, Quat end, float duration) {
    Tween tween = Create(kind, &target, duration, Ease::OutQuad);
    _slots[tween._index].toRotation = end;
    return tween;
}

Tween TweenManager::Move(Transform& target, Vec3 end, float duration) {
    return CreateTo(Kind::Move, target, end, duration);
}

Tween TweenManager::LocalMove(Transform& target, Vec3 end, float duration) {
    return CreateTo(Kind::LocalMove, target, end, duration);
}

Tween TweenManager::Rotate(Transform& target, Quat end, float duration) {
    return CreateTo(Kind::Rotate, target, end, duration);
}

Tween TweenManager::LocalRotate(Transform& target, Quat end, float duration) {
    return CreateTo(Kind::LocalRotate, target, end, duration);
}

Tween TweenManager::Scale(Transform& target, Vec3 end, float duration) {
    return CreateTo(Kind::Scale, target, end, duration);
}

Tween TweenManager::CreateSequence() {
    return Create(Kind::Sequence, nullptr, 0.0f, Ease::Linear);
}

// Appending starts the child at the sequence's current end, joining at the start of the last
// appended item. In an empty sequence, appending 1 s gives start 0 and length 1; joining 0.5 s
// starts at 0 and leaves the length at 1; appending 2 s starts at 1 and makes it 3. The child's
// length is measured now, so loops set on it afterwards would not move the sequence's end. A tween
// that already has a parent is refused.
void TweenManager::AddToSequence(const Tween& sequence, const Tween& tween, bool join) {
    Slot* owner = Resolve(sequence);
    Slot* child = Resolve(tween);
    if (!owner || !child || owner == child || owner->kind != Kind::Sequence || child->parent != None) {
        return;
    }
    child->parent = sequence._index;
    float start = join ? owner->lastStart : owner->duration;
    owner->lastStart = start;
    owner->children.push_back({tween._index, start, false});
    owner->duration = std::max(owner->duration, start + TotalDuration(*child));
}

// --- Looking up ---

TweenManager::Slot* TweenManager::Resolve(const Tween& tween) {
    if (tween._manager != _anchor || tween._index >= _slots.size()) {
        return nullptr;
    }
    Slot& slot = _slots[tween._index];
    return slot.alive && slot.generation == tween._generation ? &slot : nullptr;
}

bool TweenManager::IsAlive(std::uint32_t slot, std::uint32_t generation) const {
    return _slots[slot].alive && _slots[slot].generation == generation;
}

// Climbs from a nested tween to the outermost sequence, the only one that may be advanced or ended
// directly.
std::uint32_t TweenManager::RootOf(std::uint32_t slot) const {
    while (_slots[slot].parent != None) {
        slot = _slots[slot].parent;
    }
    return slot;
}

float TweenManager::TotalDuration(const Slot& slot) const {
    // An endless loop inside a sequence plays once: the sequence needs an end.
    return slot.loops < 0 ? slot.duration : slot.duration * static_cast<float>(slot.loops);
}

// A sequence counts as one, whatever it holds. Dead slots stay in the live list until the next
// sweep, so they are filtered out here.
int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_live.begin(), _live.end(), [this](std::uint32_t i) {
        return _slots[i].alive && _slots[i].parent == None;
    }));
}

// Sweeps dead slots out of the live list, then copies the rest in slot order. Callers walk the
// copy because callbacks may add to or sweep the live list meanwhile; they must check that each
// slot is still alive.
void TweenManager::LiveSlotsInOrder(std::vector<std::uint32_t>& into) {
    std::erase_if(_live, [this](std::uint32_t i) {
        Slot& slot = _slots[i];
        slot.listed = slot.alive;
        return !slot.alive;
    });
    std::sort(_live.begin(), _live.end());
    into.assign(_live.begin(), _live.end());
}

// --- Running ---

void TweenManager::Update() {
    Advance(GetWorld().Time().deltaTime);
}

void TweenManager::Advance(float deltaTime) {
    ++_advanceSerial;
    LiveSlotsInOrder(_advancing);
    for (std::uint32_t i : _advancing) {
        const Slot& slot = _slots[i];
        // Nested tweens are driven by their sequence. The birth test also covers a slot freed
        // earlier in this pass and reused by a callback: its index is in the copied list, but the
        // new tween waits for the next frame.
        if (slot.alive && slot.parent == None && slot.birth != _advanceSerial) {
            AdvanceRoot(i, deltaTime);
        }
    }
}

// Plays as many rounds as the elapsed time covers and carries the rest over. An endless 0.5 s
// tween at 1.2 s plays two full rounds (1.2 to 0.7 to 0.2) and then stands at 0.2 s.
void TweenManager::AdvanceRoot(std::uint32_t index, float deltaTime) {
    const std::uint32_t generation = _slots[index].generation;
    _slots[index].elapsed += deltaTime;
    for (int round = 0; round < MaxRoundsPerAdvance; ++round) {
        Slot& slot = _slots[index];
        if (slot.elapsed < slot.duration) {
            GoToInRound(index, slot.elapsed);
            return;
        }
        // The exact end is played before the round closes, so the final value is set and callbacks
        // of a sequence's last children run even when a long frame overshoots them.
        GoToInRound(index, slot.duration);
        if (!IsAlive(index, generation)) {
            return;
        }
        Slot& ended = _slots[index];
        ++ended.loopsDone;
        // A tween of zero length ends after one round even when set to loop forever, since
        // subtracting its duration would never use up the elapsed time.
        if (ended.duration <= 0.0f || (ended.loops >= 0 && ended.loopsDone >= ended.loops)) {
            Finish(index, true);
            return;
        }
        ended.elapsed -= ended.duration;
        Rewind(index);
    }
    // At the round limit, whole rounds still owed are dropped and only the position within a round
    // is kept, so the backlog does not carry into the next frame.
    _slots[index].elapsed = std::fmod(_slots[index].elapsed, _slots[index].duration);
}

void TweenManager::GoToInRound(std::uint32_t index, float time) {
    Slot& slot = _slots[index];
    // Start values are read on first play, not at creation, so a later tween in a sequence starts
    // from where the earlier ones left the target.
    if (!slot.started) {
        Begin(slot);
    }
    if (slot.kind != Kind::Sequence) {
        // A zero-length tween goes straight to its end, which also avoids dividing by zero.
        Apply(slot, slot.duration > 0.0f ? time / slot.duration : 1.0f);
        return;
    }
    const std::uint32_t generation = slot.generation;
    // By index: a callback may add to or end this sequence.
    for (std::size_t i = 0; i < _slots[index].children.size(); ++i) {
        Child child = _slots[index].children[i];
        if (time < child.start) {
            continue;
        }
        float total = TotalDuration(_slots[child.slot]);
        // Finished children are placed at their end again on each step, in the order they were
        // added, so when two tweens drive the same value the later one wins once it has started.
        GoToNested(child.slot, std::min(time - child.start, total));
        if (!IsAlive(index, generation)) {
            return;
        }
        if (time - child.start >= total && !child.done) {
            // Marked before the callback runs, so it fires once per round; Rewind clears the mark
            // for the next one.
            _slots[index].children[i].done = true;
            RunCallback(child.slot);
            if (!IsAlive(index, generation)) {
                return;
            }
        }
    }
}

void TweenManager::GoToNested(std::uint32_t index, float time) {
    Slot& slot = _slots[index];
    if (slot.loops <= 1 || slot.duration <= 0.0f) {
        GoToInRound(index, std::min(time, slot.duration));
        return;
    }
    int round = std::min(static_cast<int>(time / slot.duration), slot.loops - 1);
    // On entering a new round, the previous one is played to its end and rewound first, so nested
    // callbacks due before its end still run.
    if (round != slot.loopsDone) {
        GoToInRound(index, slot.duration);
        Rewind(index);
        _slots[index].loopsDone = round;
    }
    GoToInRound(index, std::min(time - static_cast<float>(round) * slot.duration, slot.duration));
}

void TweenManager::Rewind(std::uint32_t index) {
    Slot& slot = _slots[index];
    if (slot.kind != Kind::Sequence) {
        // A tween that has not played yet has no start value to go back to. The started flag stays
        // set, so later rounds reuse the first round's start value.
        if (slot.started) {
            Apply(slot, 0.0f);
        }
        return;
    }
    // Back to the beginning in reverse, so the earliest tween of a target decides its start value.
    for (std::size_t i = slot.children.size(); i-- > 0;) {
        Child& child = _slots[index].children[i];
        child.done = false;
        _slots[child.slot].loopsDone = 0;
        Rewind(child.slot);
    }
}

// Reads the start value in the same space, world or local, that Apply writes for that kind.
void TweenManager::Begin(Slot& slot) {
    slot.started = true;
    Transform* target = slot.target;
    switch (slot.kind) {
    case Kind::Move:
    case Kind::Jump:
        slot.from = target->Position();
        break;
    case Kind::LocalMove:
        slot.from = target->LocalPosition();
        break;
    case Kind::Rotate:
        slot.fromRotation = target->Rotation();
        break;
    case Kind::LocalRotate:
        slot.fromRotation = target->LocalRotation();
        break;
    case Kind::Scale:
    case Kind::Punch:
        slot.from = target->LocalScale();
        break;
    case Kind::Sequence:
    case Kind::Callback:
        break;
    }
}

void TweenManager::Apply(Slot& slot, float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    const float eased = Evaluate(slot.ease, progress);
    Transform* target = slot.target;
    switch (slot.kind) {
    case Kind::Move:
        target->SetPosition(Vec3::Lerp(slot.from, slot.to, eased));
        break;
    case Kind::LocalMove:
        target->SetLocalPosition(Vec3::Lerp(slot.from, slot.to, eased));
        break;
    case Kind::Rotate:
        target->SetRotation(Quat::Slerp(slot.fromRotation, slot.toRotation, eased));
        break;
    case Kind::LocalRotate:
        target->SetLocalRotation(Quat::Slerp(slot.fromRotation, slot.toRotation, eased));
        break;
    case Kind::Scale:
        target->SetLocalScale(Vec3::Lerp(slot.from, slot.to, eased));
        break;
    // The swing uses linear progress, so the ease has no effect on it. With a count of 1, progress
    // 0.25 gives a full wave damped to 0.75 of the punch; at 0.75 the wave is -1, and an
    // elasticity of 0.5 makes it -0.125.
    case Kind::Punch: {
        // A decaying swing that is exactly at rest at both ends.
        float wave = progress >= 1.0f ? 0.0f : std::sin(TwoPi * static_cast<float>(slot.count) * progress);
        if (wave < 0.0f) {
            wave *= slot.elasticity;
        }
        target->SetLocalScale(slot.from + slot.punch * (wave * (1.0f - progress)));
        break;
    }
    // The ease shapes the path to the end point, while the hops follow linear progress. Each hop
    // is a parabola peaking at the full height: with 2 jumps and height 3, progress 0.25 gives
    // phase 0.5 and adds 3.
    case Kind::Jump: {
        Vec3 position = Vec3::Lerp(slot.from, slot.to, eased);
        float hop = progress * static_cast<float>(slot.count);
        float phase = progress >= 1.0f ? 0.0f : hop - std::floor(hop);
        position.y += slot.height * 4.0f * phase * (1.0f - phase);
        target->SetPosition(position);
        break;
    }
    case Kind::Sequence:
    case Kind::Callback:
        break;
    }
}

// --- Ending ---

void TweenManager::RunCallback(std::uint32_t index) {
    // Moved out while it runs: the callback may end its own tween, which clears the slot.
    TweenCallback callback = std::move(_slots[index].onComplete);
    const std::uint32_t generation = _slots[index].generation;
    if (callback) {
        callback();
    }
    // Put back so that a looping sequence can run it again next round, but not if the tween has
    // ended or the callback has set a new one.
    if (IsAlive(index, generation) && !_slots[index].onComplete) {
        _slots[index].onComplete = std::move(callback);
    }
}

// Jumping to the end can run callbacks of nested tweens, and one of them may end this tween; it
// must then not be finished twice.
void TweenManager::CompleteRoot(std::uint32_t index) {
    const std::uint32_t generation = _slots[index].generation;
    GoToInRound(index, _slots[index].duration);
    if (IsAlive(index, generation)) {
        Finish(index, true);
    }
}

// The slot is released before the callback runs, so the callback finds the tween inactive and may
// start new ones, even in the same slot.
void TweenManager::Finish(std::uint32_t index, bool runCallback) {
    TweenCallback callback = std::move(_slots[index].onComplete);
    Release(index);
    if (runCallback && callback) {
        callback();
    }
}

void TweenManager::Release(std::uint32_t index) {
    Slot& slot = _slots[index];
    slot.alive = false;
    // Makes every existing handle to this tween stale, also after the slot is reused.
    ++slot.generation;
    slot.onComplete = nullptr;
    slot.target = nullptr;
    slot.targetObject = nullptr;
    // Nested tweens end with their sequence; their own completion callbacks are dropped without
    // running.
    for (std::size_t i = 0; i < slot.children.size(); ++i) {
        Release(_slots[index].children[i].slot);
    }
    _slots[index].children.clear();
    _free.push_back(index);
}

// Ends whole roots: one nested tween on the object takes its entire sequence with it, including
// parts that move other objects. The result counts roots, so a sequence with three tweens on the
// object adds 1, as the other two are dead when the loop reaches them.
int TweenManager::KillTweensOf(const GameObject& object, bool complete) {
    std::vector<std::uint32_t> nested;
    // A completion callback may call this again while the outer loop still walks the shared
    // buffer, so inner calls use a list of their own.
    std::vector<std::uint32_t>& slots = _inKill ? nested : _killing;
    const bool outermost = !_inKill;
    _inKill = true;
    LiveSlotsInOrder(slots);
    int killed = 0;
    for (std::uint32_t i : slots) {
        const Slot& slot = _slots[i];
        if (!slot.alive || slot.targetObject != &object) {
            continue;
        }
        std::uint32_t root = RootOf(i);
        if (complete) {
            CompleteRoot(root);
        } else {
            Finish(root, false);
        }
        ++killed;
    }
    // Only the outermost call clears the flag; an inner one leaves it set for the loop still
    // running.
    _inKill = !outermost;
    return killed;
}

// Ends every root listed at the start without running completion callbacks; nested tweens are
// released with their sequence.
void TweenManager::KillAll() {
    std::vector<std::uint32_t> slots;
    LiveSlotsInOrder(slots);
    for (std::uint32_t i : slots) {
        if (_slots[i].alive && _slots[i].parent == None) {
            Finish(i, false);
        }
    }
}

// --- Handles ---

TweenManager::Slot* TweenManager::ResolveHandle(const Tween& tween) {
    TweenManager* manager = tween.Manager();
    return manager ? manager->Resolve(tween) : nullptr;
}

bool Tween::IsActive() const {
    return TweenManager::ResolveHandle(*this) != nullptr;
}

void Tween::Kill(bool complete) {
    TweenManager* manager = Manager();
    TweenManager::Slot* slot = manager ? manager->Resolve(*this) : nullptr;
    // Ending a nested tween alone would free a slot that its sequence still refers to.
    if (!slot || slot->parent != TweenManager::None) {
        return;
    }
    if (complete) {
        manager->CompleteRoot(_index);
    } else {
        manager->Finish(_index, false);
    }
}

void Tween::Complete() {
    Kill(true);
}

// A tween holds one completion callback, so a second call replaces the first.
Tween& Tween::OnComplete(TweenCallback callback) {
    if (TweenManager::Slot* slot = TweenManager::ResolveHandle(*this)) {
        slot->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenManager::Slot* slot = TweenManager::ResolveHandle(*this)) {
        slot->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    if (TweenManager::Slot* slot = TweenManager::ResolveHandle(*this)) {
        // Any negative count means endless and is stored as -1; 0 becomes 1.
        slot->loops = loops < 0 ? -1 : std::max(loops, 1);
    }
    return *this;
}

Tween& Tween::Append(Tween tween) {
    if (TweenManager* manager = Manager()) {
        manager->AddToSequence(*this, tween, false);
    }
    return *this;
}

Tween& Tween::Join(Tween tween) {
    if (TweenManager* manager = Manager()) {
        manager->AddToSequence(*this, tween, true);
    }
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    TweenManager::Slot* slot = TweenManager::ResolveHandle(*this);
    if (slot && slot->kind == TweenManager::Kind::Sequence) {
        // The gap counts as the last appended item, so a following Join starts with it: a 0.5 s
        // gap after 2 s makes the length 2.5, and the joined tween starts at 2.
        slot->lastStart = slot->duration;
        slot->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::AppendCallback(TweenCallback callback) {
    TweenManager* manager = Manager();
    if (!manager || !manager->Resolve(*this)) {
        return *this;
    }
    // The callback becomes a zero-length child at the current end; it fires once the sequence's
    // time reaches that point. A tween joined next starts at the same moment.
    Tween call = manager->Create(TweenManager::Kind::Callback, nullptr, 0.0f, Ease::Linear);
    call.OnComplete(std::move(callback));
    manager->AddToSequence(*this, call, false);
    return *this;
}

// Loops are not included, and an ended or empty handle gives 0.
float Tween::Duration() const {
    TweenManager::Slot* slot = TweenManager::ResolveHandle(*this);
    return slot ? slot->duration : 0.0f;
}

float Tween::Elapsed() const {
    TweenManager::Slot* slot = TweenManager::ResolveHandle(*this);
    return slot ? slot->elapsed : 0.0f;
}

} // namespace engine
