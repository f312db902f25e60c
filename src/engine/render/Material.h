#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace engine {

// Shaders a renderer treats apart from the lit default.
namespace Shaders {
// Colour and texture as they are, without light.
inline constexpr const char* Unlit = "Unlit";
// The sea with moving waves, glints and, given the camera's depth, soft shores.
inline constexpr const char* Water = "Water";
// The sea as one flat colour, for weaker devices.
inline constexpr const char* PlainWater = "PlainWater";
// The flat sea with its drifting ripples and the sky's reflection, but no waves: between the two.
inline constexpr const char* CalmWater = "CalmWater";
// Surf around a floor: laid on the sea, wherever the sea lies.
inline constexpr const char* Shore = "Shore";
} // namespace Shaders

// How a surface is drawn: a shader by name, a colour and a main texture by its content name with
// an offset and scale of its coordinates. Materials are shared: every renderer holding the same
// one changes with it.
struct Material {
    std::string shaderName = "Standard";
    Color color = Color::White();
    std::string mainTexture;
    Vec2 mainTextureOffset{};
    Vec2 mainTextureScale{1, 1};

    static std::shared_ptr<Material> WithShader(std::string shaderName) {
        auto material = std::make_shared<Material>();
        material->shaderName = std::move(shaderName);
        return material;
    }
};

} // namespace engine
