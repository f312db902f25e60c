#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::ui {

// Stacks the active children with a layout downwards from the top of this object, in child order:
// each child's anchored position is moved down by the heights of the children above it. Placement
// is worked out when a rectangle is read, so a child added or hidden moves the others at once.
class VerticalStack : public Behaviour {
public:
    float Padding = 10.0f;
    float Spacing = 10.0f;
};

} // namespace engine::ui
