#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Runs an animator controller on a scene object in game time, after the frame's updates (so
// parameters set in Update take effect in the same frame). Each step advances the current state's
// clip, delivers the clip events passed on the way to every AnimationEventReceiver behaviour of
// the same object that are active and enabled, then takes at most one transition whose conditions hold; the
// new state starts at time 0 and delivers its events at 0 at once. Triggers stay set until a transition uses
// them.
//
// An animator with nothing left to do sleeps (costs nothing per frame) until a parameter changes or
// it is told to play: a finished clip that no transition leaves yet, or a loop without events that
// only a change of parameters can leave. A sleeping loop's clock is brought forward when it wakes.
class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<AnimatorController> controller);
    Animator(const Animator& other);

    AnimatorController* Controller() const { return _controller.get(); }
    const std::shared_ptr<AnimatorController>& SharedController() const { return _controller; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Setters return false for a parameter the controller does not have (nothing changes).
    bool SetBool(std::string_view name, bool value);
    bool SetInteger(std::string_view name, int value);
    bool SetFloat(std::string_view name, float value);
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to the named state at time 0 (its events at 0 are delivered). False for an unknown state.
    bool Play(std::string_view state);
    // The current state's name; empty before the first step.
    std::string_view CurrentStateName() const;
    const AnimationClip* CurrentClip() const;
    // Seconds into the current loop of the clip, and how many clip lengths the state has played.
    float StateTime() const;
    float NormalizedTime() const;

    // Playback speed for the whole animator.
    float Speed = 1.0f;

    // One step of `deltaTime` seconds; LateUpdate calls it with the frame's game time.
    void Advance(float deltaTime);

protected:
    void LateUpdate() override;

private:
    void EnsureState();
    void Enter(int state);
    void PlayClip(float seconds);
    void Deliver(const AnimationEvent& event);
    void DeliverBetween(const AnimationClip& clip, float after, float upTo, bool includeStart);
    bool TryTransition(float previousNormalized);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, float previousNormalized) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void ResetParameters();
    // Sets a parameter's value and wakes the animator if it changed.
    void Write(int index, float value);
    // Whether further steps can change nothing until a parameter changes.
    bool HasNothingToDo() const;
    void FallAsleep();
    void WakeUp();
    // Seconds of play a sleeping loop has missed.
    float SleptSeconds() const;

    std::shared_ptr<AnimatorController> _controller;
    std::vector<float> _values;
    int _state = -1;
    float _stateTime = 0.0f;
    int _loops = 0;
    // Bumped on every state change, so an event handler that changes state stops the delivery of
    // the old state's remaining events.
    unsigned _stateSerial = 0;
    // The game time at which it fell asleep (while IsAsleep()).
    float _sleptAt = 0.0f;
};

} // namespace engine
