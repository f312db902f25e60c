/*
 * Adds a start and an end event to an animator's clips on Awake, then turns those events into the
 * two callback lists as they arrive. The clip's name travels as the event's string parameter, so
 * one handler can tell clips apart.
 */
#include "avatar/AnimatorCallbacksController.h"

#include <string>

namespace {
void Ignore(std::string_view) {}
} // namespace

AnimatorCallbacksController::AnimatorCallbacksController() {
    AnimationStartedEvent.Subscribe(engine::Delegate<void(std::string_view)>::Bind<&Ignore>());
    AnimationEndedEvent.Subscribe(engine::Delegate<void(std::string_view)>::Bind<&Ignore>());
}

// A copy starts with its own lists: the original's subscribers belong to the original's object.
AnimatorCallbacksController::AnimatorCallbacksController(const AnimatorCallbacksController& other)
    : AnimatorCallbacksController() {
    // Still the original's animator at this point; RemapReferences replaces it through the clone
    // map.
    _animator = other._animator;
    SetEnabled(other.IsEnabled());
}

void AnimatorCallbacksController::Awake() {
    if (_animator && _animator->Controller()) {
        AddRelayEvents(*_animator->Controller());
    }
}

void AnimatorCallbacksController::AddRelayEvents(engine::AnimatorController& controller) {
    for (engine::AnimationClip& clip : controller.Clips()) {
        bool authored = false;
        for (const engine::AnimationEvent& event : clip.Events()) {
            if (event.functionName == StartedEventName || event.functionName == EndedEventName) {
                authored = true;
                break;
            }
        }
        // Events added by an earlier call count as authored too, so running this again on the same
        // controller adds no duplicates.
        if (authored) {
            continue;
        }
        clip.AddEvent({0.0f, std::string(StartedEventName), clip.Name()});
        // Placed at the clip's full length: a 1.5 second clip gets its events at 0 and 1.5.
        clip.AddEvent({clip.Length(), std::string(EndedEventName), clip.Name()});
    }
}

// Events with other function names are ignored.
void AnimatorCallbacksController::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == StartedEventName) {
        AnimationStartedEvent.Raise(event.stringParameter);
    } else if (event.functionName == EndedEventName) {
        AnimationEndedEvent.Raise(event.stringParameter);
    }
}
