#pragma once

#include "engine/anim/AnimationClip.h"

namespace engine {

// Implemented by a behaviour that wants the events of the clips its object's animator plays; it
// tells events apart by their function name.
class AnimationEventReceiver {
public:
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

} // namespace engine
