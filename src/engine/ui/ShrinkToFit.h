#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

// Lays this object's children out on at least `MinimumSize` units. Where the object is smaller (a
// large UI scale on a small window), the children keep the arrangement they were made for and are
// drawn smaller, in proportion, to fit: what the player sees stays whole and nothing overlaps. The
// object's own rectangle is unchanged; a larger object lays its children out as before, or up to
// `MaximumScale` times larger where it has that much room to spare.
class ShrinkToFit : public Behaviour {
public:
    ShrinkToFit() = default;
    explicit ShrinkToFit(Vec2 minimumSize) : MinimumSize(minimumSize) {}

    Vec2 MinimumSize{};
    float MaximumScale = 1.0f;
};

} // namespace engine::ui
