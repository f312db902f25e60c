/*
 * Runs the state machine in steps: LateUpdate calls Advance, which wakes the animator, makes sure
 * a state is entered, plays its clip and then tests transitions. Clip events go out in the middle
 * of this, and their handlers may call back into Play or SetController. For that reason every
 * state change bumps _stateSerial, and code that has just delivered events compares serials before
 * it goes on with the old state. Parameters of all types live in _values as floats, at the same
 * indices as the controller's parameter list. While asleep, the clock stands still in _stateTime
 * and the time readers add the missed seconds themselves.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A frame longer than this many loops of a tiny clip plays only these loops' events.
constexpr int MaxLoopsPerStep = 1000;

} // namespace

Animator::Animator(std::shared_ptr<AnimatorController> controller) : _controller(std::move(controller)) {
    ResetParameters();
}

// A copy shares the controller and keeps the parameter values, set triggers included, but not the
// playback: _state stays -1, so its first step enters the default state.
Animator::Animator(const Animator& other)
    : Behaviour(other), Speed(other.Speed), _controller(other._controller), _values(other._values) {}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    // Must come before the swap: waking reads the clip of _state, and that index means something
    // only in the old controller.
    WakeUp();
    _controller = std::move(controller);
    _state = -1;
    _stateTime = 0.0f;
    _loops = 0;
    // Stops an event delivery in progress if a handler is what called this.
    ++_stateSerial;
    ResetParameters();
}

void Animator::ResetParameters() {
    _values.clear();
    if (_controller) {
        for (const AnimatorParameter& parameter : _controller->Parameters()) {
            // A trigger starts unset whatever default it was given.
            _values.push_back(parameter.type == AnimatorParameterType::Trigger ? 0.0f
                                                                               : parameter.defaultValue);
        }
    }
}

namespace {

// Finds a parameter only if its type matches too, so SetFloat on an Int fails like an unknown
// name. The size check covers a parameter added to the shared controller after this animator
// filled _values; it has no slot until Advance resets them.
int FindParameter(const AnimatorController* controller, const std::vector<float>& values,
                  std::string_view name, AnimatorParameterType type) {
    if (!controller) {
        return -1;
    }
    int index = controller->ParameterIndex(name);
    if (index < 0 || static_cast<std::size_t>(index) >= values.size() ||
        controller->Parameters()[static_cast<std::size_t>(index)].type != type) {
        return -1;
    }
    return index;
}

} // namespace

bool Animator::SetBool(std::string_view name, bool value) {
    int index = FindParameter(_controller.get(), _values, name, AnimatorParameterType::Bool);
    if (index >= 0) {
        Write(index, value ? 1.0f : 0.0f);
    }
    return index >= 0;
}

bool Animator::SetInteger(std::string_view name, int value) {
    int index = FindParameter(_controller.get(), _values, name, AnimatorParameterType::Int);
    if (index >= 0) {
        // Held as a float, so whole numbers beyond 16,777,216 in size may come back rounded.
        Write(index, static_cast<float>(value));
    }
    return index >= 0;
}

bool Animator::SetFloat(std::string_view name, float value) {
    int index = FindParameter(_controller.get(), _values, name, AnimatorParameterType::Float);
    if (index >= 0) {
        Write(index, value);
    }
    return index >= 0;
}

bool Animator::SetTrigger(std::string_view name) {
    int index = FindParameter(_controller.get(), _values, name, AnimatorParameterType::Trigger);
    if (index >= 0) {
        Write(index, 1.0f);
    }
    return index >= 0;
}

bool Animator::ResetTrigger(std::string_view name) {
    int index = FindParameter(_controller.get(), _values, name, AnimatorParameterType::Trigger);
    if (index >= 0) {
        Write(index, 0.0f);
    }
    return index >= 0;
}

bool Animator::GetBool(std::string_view name) const {
    int index = FindParameter(_controller.get(), _values, name, AnimatorParameterType::Bool);
    // A trigger can be read as a bool too: true while it is set and not yet used by a transition.
    if (index < 0) {
        index = FindParameter(_controller.get(), _values, name, AnimatorParameterType::Trigger);
    }
    return index >= 0 && _values[static_cast<std::size_t>(index)] != 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    int index = FindParameter(_controller.get(), _values, name, AnimatorParameterType::Int);
    return index >= 0 ? static_cast<int>(_values[static_cast<std::size_t>(index)]) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    int index = FindParameter(_controller.get(), _values, name, AnimatorParameterType::Float);
    return index >= 0 ? _values[static_cast<std::size_t>(index)] : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->ParameterIndex(name) >= 0;
}

bool Animator::Play(std::string_view state) {
    int index = _controller ? _controller->StateIndex(state) : -1;
    if (index < 0) {
        return false;
    }
    // Wake before entering: done afterwards, the time slept in the old state would be added to the
    // new state's clock. An unknown name returns earlier and leaves a sleeper asleep.
    WakeUp();
    Enter(index);
    return true;
}

std::string_view Animator::CurrentStateName() const {
    if (!_controller || _state < 0) {
        return {};
    }
    // The view points into the controller's own state, so it lasts only as long as that state's
    // name stays in place.
    return _controller->States()[static_cast<std::size_t>(_state)].name;
}

// Looks the clip up by name on each call. Null means no state yet, or a state whose clip name the
// controller does not have.
const AnimationClip* Animator::CurrentClip() const {
    if (!_controller || _state < 0) {
        return nullptr;
    }
    int clip = _controller->ClipIndex(_controller->States()[static_cast<std::size_t>(_state)].clip);
    return clip < 0 ? nullptr : &_controller->Clips()[static_cast<std::size_t>(clip)];
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    if (!clip || clip->Length() <= 0.0f) {
        // A state without a playable length counts as played through, so exit times up to 1 are
        // met at once.
        return _state < 0 ? 0.0f : 1.0f;
    }
    const float slept = SleptSeconds();
    if (slept <= 0.0f) {
        return static_cast<float>(_loops) + _stateTime / clip->Length();
    }
    // Reports where a sleeping loop would be without waking it. With a length of 2, _stateTime 0.5
    // and 4 seconds slept, played is 4.5: two more loops and a quarter, so 2.25 is added to
    // _loops.
    const float played = _stateTime + slept;
    return static_cast<float>(_loops) + std::floor(played / clip->Length()) +
           std::fmod(played, clip->Length()) / clip->Length();
}

float Animator::StateTime() const {
    const AnimationClip* clip = CurrentClip();
    const float slept = SleptSeconds();
    return slept > 0.0f && clip ? std::fmod(_stateTime + slept, clip->Length()) : _stateTime;
}

void Animator::Write(int index, float value) {
    float& held = _values[static_cast<std::size_t>(index)];
    // Writing the value already held does not wake the animator, so setting the same parameter
    // every frame lets it go on sleeping.
    if (held != value) {
        held = value;
        WakeUp();
    }
}

// Only a sleeping loop misses time; a finished clip stays at its end. Both speeds apply as in
// Advance: 3 seconds asleep at Speed 2 and state speed 0.5 give 3 seconds of play.
float Animator::SleptSeconds() const {
    if (!IsAsleep() || _state < 0 || !_controller) {
        return 0.0f;
    }
    const AnimationClip* clip = CurrentClip();
    if (!clip || !clip->IsLooping()) {
        return 0.0f;
    }
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    return std::max(GetWorld().Time().time - _sleptAt, 0.0f) * Speed * state.speed;
}

bool Animator::HasNothingToDo() const {
    if (!_controller || _controller->States().empty()) {
        return true;
    }
    // The default state has yet to be entered, which takes a step.
    if (_state < 0) {
        return false;
    }
    const AnimationClip* clip = CurrentClip();
    if (!clip) {
        return true;
    }
    if (!clip->IsLooping()) {
        // At the end of a clip that does not loop the normalized time no longer moves, so an exit
        // time not reached by now never will be, and only parameters can still open a transition.
        return _stateTime >= clip->Length();
    }
    // Events must be delivered on every round. A loop without length must stay awake as well,
    // because the sleep arithmetic divides by the length.
    if (clip->Length() <= 0.0f || !clip->Events().empty()) {
        return false;
    }
    // A loop's exit time comes round again: only transitions on parameters alone may wait.
    const std::string_view current = CurrentStateName();
    for (const AnimatorTransition& transition : _controller->Transitions()) {
        // Same test as in TryTransition: a transition from any state back into the current one
        // counts only if it may restart it.
        const bool leavesCurrent = transition.from.empty()
                                       ? transition.to != current || transition.canTransitionToSelf
                                       : transition.from == current;
        if (leavesCurrent && transition.hasExitTime) {
            return false;
        }
    }
    return true;
}

void Animator::FallAsleep() {
    _sleptAt = GetWorld().Time().time;
    Sleep();
}

void Animator::WakeUp() {
    if (!IsAsleep()) {
        return;
    }
    // The loop played on while it slept: its clock goes on from where it would be.
    const float slept = SleptSeconds();
    // Same sum as in NormalizedTime, now stored: a length of 2, _stateTime 0.5 and 4 seconds slept
    // add 2 to _loops and leave _stateTime at 0.5. It has to happen before Wake, since
    // SleptSeconds is 0 for an animator that is awake.
    if (slept > 0.0f) {
        const float length = CurrentClip()->Length();
        const float played = _stateTime + slept;
        _loops += static_cast<int>(std::floor(played / length));
        _stateTime = std::fmod(played, length);
    }
    Wake();
}

void Animator::LateUpdate() {
    const unsigned serial = _stateSerial;
    Advance(GetWorld().Time().deltaTime);
    // Only after a step that changed no state: a state just entered still delivers its events.
    if (serial == _stateSerial && HasNothingToDo()) {
        FallAsleep();
    }
}

// Can also be called directly on a sleeping animator, hence the wake-up first.
void Animator::Advance(float deltaTime) {
    WakeUp();
    if (!_controller || _controller->States().empty()) {
        return;
    }
    // The controller gained parameters since _values was filled. All values go back to their
    // defaults, not just the new ones.
    if (_values.size() != _controller->Parameters().size()) {
        ResetParameters();
    }
    EnsureState();
    const unsigned serial = _stateSerial;
    // Taken before the clip moves, so that ExitTimeReached can tell whether this step crossed the
    // exit time.
    const float before = NormalizedTime();
    const AnimatorState& state = _controller->States()[static_cast<std::size_t>(_state)];
    PlayClip(deltaTime * Speed * state.speed);
    // If a handler changed the state, `before` belongs to the old one and the new state waits for
    // the next step before it may leave.
    if (serial == _stateSerial) {
        TryTransition(before);
    }
}

void Animator::EnsureState() {
    if (_state >= 0 && static_cast<std::size_t>(_state) < _controller->States().size()) {
        return;
    }
    int index = _controller->StateIndex(_controller->DefaultState());
    // Falls back to the first state if the default name matches none; Advance has already checked
    // that there is at least one.
    Enter(index < 0 ? 0 : index);
}

void Animator::Enter(int state) {
    _state = state;
    _stateTime = 0.0f;
    _loops = 0;
    // Bumped before the delivery below, so that events at 0 go out under the new serial and a
    // handler that enters yet another state ends this delivery.
    ++_stateSerial;
    if (const AnimationClip* clip = CurrentClip()) {
        DeliverBetween(*clip, 0.0f, 0.0f, true);
    }
}

void Animator::PlayClip(float seconds) {
    const AnimationClip* clip = CurrentClip();
    if (!clip || seconds <= 0.0f) {
        return;
    }
    const unsigned serial = _stateSerial;
    const float length = clip->Length();
    if (!clip->IsLooping()) {
        float from = _stateTime;
        _stateTime = std::min(_stateTime + seconds, length);
        // False once the clip stands at its end, so the last events are not repeated.
        if (_stateTime > from) {
            DeliverBetween(*clip, from, _stateTime, false);
        }
        return;
    }
    // Spends the step loop by loop. With a length of 1, _stateTime 0.75 and 2.5 seconds, the
    // rounds leave 2.25, 1.25 and 0.25 to play, and the state ends at _loops 3, _stateTime 0.25.
    // The cap on rounds also ends the loop for a clip of length 0, where `remaining` never
    // shrinks.
    float remaining = seconds;
    for (int round = 0; round < MaxLoopsPerStep && remaining > 0.0f; ++round) {
        float from = _stateTime;
        float end = from + remaining;
        // Landing exactly on the end wraps at once, so the events at the end and those at 0 fall
        // in the same step.
        if (end < length) {
            _stateTime = end;
            DeliverBetween(*clip, from, end, false);
            return;
        }
        _stateTime = length;
        DeliverBetween(*clip, from, length, false);
        if (serial != _stateSerial) {
            return;
        }
        remaining = end - length;
        ++_loops;
        _stateTime = 0.0f;
        DeliverBetween(*clip, 0.0f, 0.0f, true);
        if (serial != _stateSerial) {
            return;
        }
    }
}

void Animator::DeliverBetween(const AnimationClip& clip, float after, float upTo, bool includeStart) {
    const unsigned serial = _stateSerial;
    // By index: a receiver may add events to the shared clip while it is told.
    for (std::size_t i = 0; i < clip.Events().size(); ++i) {
        const AnimationEvent& event = clip.Events()[i];
        // The span excludes its start and includes its end, so an event at 0.5 is delivered by the
        // step from 0.4 to 0.5 and not again by the one from 0.5 to 0.6. Only entering a state or
        // starting a loop includes the start, for events at 0.
        bool inside = (event.time > after || (includeStart && event.time >= after)) && event.time <= upTo;
        if (!inside) {
            continue;
        }
        Deliver(event);
        if (serial != _stateSerial) {
            return;
        }
    }
}

// Every active receiver gets the event, even when an earlier one changes the state; only the
// events after it are dropped. The list is read by index because a handler may add behaviours.
void Animator::Deliver(const AnimationEvent& event) {
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.Behaviours().size(); ++i) {
        Behaviour* behaviour = object.Behaviours()[i].get();
        if (!behaviour->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(behaviour)) {
            receiver->OnAnimationEvent(event);
        }
    }
}

bool Animator::TryTransition(float previousNormalized) {
    const std::string_view current = CurrentStateName();
    // Transitions from any state are tried before those of the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& transition : _controller->Transitions()) {
            bool fromAny = transition.from.empty();
            if (fromAny != (pass == 0)) {
                continue;
            }
            // Without this exclusion a lasting condition, such as a bool left true, would restart
            // the state on every step.
            if (fromAny ? transition.to == current && !transition.canTransitionToSelf
                        : transition.from != current) {
                continue;
            }
            int target = _controller->StateIndex(transition.to);
            if (target < 0 || (transition.hasExitTime && !ExitTimeReached(transition, previousNormalized)) ||
                !ConditionsHold(transition)) {
                continue;
            }
            // Triggers are cleared before entering, because handlers of the new state's events at
            // 0 may set them again, and that must last.
            ConsumeTriggers(transition);
            Enter(target);
            return true;
        }
    }
    return false;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, float previousNormalized) const {
    const float now = NormalizedTime();
    const AnimationClip* clip = CurrentClip();
    // For an exit time of 0.75, a step from 1.7 to 1.8 lifts the floor from 0 to 1 and may leave;
    // the next, from 1.8 to 1.9, may not. An exit time above 1 skips this and counts total play:
    // 2.5 is met after two and a half loops and stays met.
    if (clip && clip->IsLooping() && transition.exitTime <= 1.0f) {
        // In a loop the exit time comes round once per loop; the transition may leave only then.
        return std::floor(now - transition.exitTime) > std::floor(previousNormalized - transition.exitTime);
    }
    return now >= transition.exitTime;
}

// All conditions must hold; an empty list does. An unknown parameter fails the transition, even
// for IfNot.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        int index = _controller->ParameterIndex(condition.parameter);
        if (index < 0) {
            return false;
        }
        float value = _values[static_cast<std::size_t>(index)];
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value != 0.0f;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value == 0.0f;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = value == condition.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = value != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        int index = _controller->ParameterIndex(condition.parameter);
        if (index >= 0 && _controller->Parameters()[static_cast<std::size_t>(index)].type ==
                              AnimatorParameterType::Trigger) {
            // Written directly rather than through Write, as the animator is already awake during
            // a step.
            _values[static_cast<std::size_t>(index)] = 0.0f;
        }
    }
}

} // namespace engine
