#pragma once

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Short helpers for writing UI trees in code, one line per control, so that a template reads like
// the layout it describes. Each adds a child object with a layout and one control under `parent`.
namespace engine::ui::build {

// Anchor points of the parent, for RectLayout::At.
inline constexpr Vec2 TopLeft{0.0f, 0.0f};
inline constexpr Vec2 Top{0.5f, 0.0f};
inline constexpr Vec2 TopRight{1.0f, 0.0f};
inline constexpr Vec2 Left{0.0f, 0.5f};
inline constexpr Vec2 Center{0.5f, 0.5f};
inline constexpr Vec2 Right{1.0f, 0.5f};
inline constexpr Vec2 BottomLeft{0.0f, 1.0f};
inline constexpr Vec2 Bottom{0.5f, 1.0f};
inline constexpr Vec2 BottomRight{1.0f, 1.0f};

GameObject& Node(GameObject& parent, std::string name, const RectLayout& layout);
Image& AddImage(GameObject& parent, std::string name, const RectLayout& layout, Color color,
                std::string sprite = {});
Text& AddText(GameObject& parent, std::string name, const RectLayout& layout, std::string_view text,
              float fontSize = 24.0f, Color color = Color::White());
// A button with a label child named "Label" filling it.
Button& AddButton(GameObject& parent, std::string name, const RectLayout& layout, Color color,
                  std::string_view label = {}, float fontSize = 24.0f);
Slider& AddSlider(GameObject& parent, std::string name, const RectLayout& layout, Color back, Color fill);
Joystick& AddJoystick(GameObject& parent, std::string name, const RectLayout& layout, Color color);
InputField& AddInputField(GameObject& parent, std::string name, const RectLayout& layout,
                          std::string placeholder);

// A padlock on a dark disc astride a button's top right corner, clear of its centred label, for a
// button that cannot be pressed for now: its grey alone would be lost on a player who cannot tell
// the colours apart. Hidden until its panel shows it.
Image& AddLockMark(Button& button);

// The label of a button made by AddButton.
Text* LabelOf(const Button& button);

} // namespace engine::ui::build
