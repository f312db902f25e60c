#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ServiceLink.h"

namespace engine {
class Effects;
}

// Keeps drop alive to the eye: its looks turn slowly about the vertical axis and, for precious
// drop, sparkle now and then. Only where the world is drawn; the entry's own node, which its
// jumps move, is never touched.
class DropIdleMotion : public engine::Behaviour {
public:
    // Degrees per second; 0 does not turn.
    float SpinSpeed = 0.0f;
    // Seconds between sparkles; 0 never sparkles.
    float SparkleInterval = 0.0f;

protected:
    void LateUpdate() override;

private:
    float _sinceSparkle = 0.0f;
    engine::ServiceLink<engine::Effects> _effects;
};
