#pragma once

#include "engine/render/Color.h"
#include "engine/render/RenderedBehaviour.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

// A light; a directional one shines along its object's forward direction.
class Light : public RenderedBehaviour {
public:
    Light() : RenderedBehaviour(Role::Light) {}
    LightType Type = LightType::Directional;
    Color LightColor = Color::White();
    float Intensity = 1.0f;
    // Reach of a point light.
    float Range = 10.0f;
    LightShadows Shadows = LightShadows::None;
    // Without shadows: still the shadows of what stands still (the ground, trees, buildings), from a
    // coarser map; what moves casts none. A weaker device's middle way.
    bool StillShadows = false;
};

} // namespace engine
