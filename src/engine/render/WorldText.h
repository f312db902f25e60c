#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/render/RenderedBehaviour.h"

namespace engine {

enum class TextAnchor { MiddleCenter, UpperCenter, LowerCenter, MiddleLeft, MiddleRight };

// A text label placed in the scene, drawn in the object's plane facing its forward direction.
class WorldText : public RenderedBehaviour {
public:
    WorldText() : RenderedBehaviour(Role::Label) {}
    explicit WorldText(std::string text) : WorldText() { _text = std::move(text); }

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text) { _text.assign(text.data(), text.size()); }

    Color TextColor = Color::White();
    // Height of a line in world units.
    float Size = 1.0f;
    TextAnchor Anchor = TextAnchor::MiddleCenter;
    // A picture of the content folder drawn before the text, a line high (empty: none).
    std::string Icon;
    Color IconTint = Color::White();
    // Drawn on a rounded backdrop of this colour, so it reads over any ground (alpha 0: none).
    Color PlateColor = Color::Clear();

private:
    std::string _text;
};

} // namespace engine
