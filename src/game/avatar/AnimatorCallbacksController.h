#pragma once

#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/CallbackList.h"
#include "engine/scene/Behaviour.h"

// Relays the start and the end of every clip of an animator as events carrying the clip's name.
// It lives on the animator's object, where the engine delivers clip events.
class AnimatorCallbacksController : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static constexpr std::string_view StartedEventName = "OnAnimationStarted";
    static constexpr std::string_view EndedEventName = "OnAnimationEnded";

    AnimatorCallbacksController();
    AnimatorCallbacksController(const AnimatorCallbacksController& other);

    void SetAnimator(engine::Animator* animator) { _animator = animator; }

    // Each starts with a handler that does nothing, so raising them never fails.
    engine::CallbackList<std::string_view> AnimationStartedEvent;
    engine::CallbackList<std::string_view> AnimationEndedEvent;

    void OnAnimationEvent(const engine::AnimationEvent& event) override;

    // A clip without either relay event gets one at its start and one at its end; a clip that has
    // one of them was authored by hand and is left alone.
    static void AddRelayEvents(engine::AnimatorController& controller);

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override { _animator = map.Map(_animator); }

private:
    engine::Animator* _animator = nullptr;
};
