/*
 * Builds UI objects in code, one call per control. Each Add helper for a control goes through
 * Node, which creates the child in the parent's world and gives it its layout; the helper then
 * attaches the control, sets its first values and returns a reference for the caller to go on
 * configuring. AddLockMark and LabelOf work on a button that already exists.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/scene/World.h"

namespace engine::ui::build {

GameObject& Node(GameObject& parent, std::string name, const RectLayout& layout) {
    GameObject& node = parent.GetWorld().CreateObject(std::move(name), &parent);
    node.AddComponent<RectLayout>(layout);
    return node;
}

Image& AddImage(GameObject& parent, std::string name, const RectLayout& layout, Color color,
                std::string sprite) {
    Image& image = Node(parent, std::move(name), layout).AddComponent<Image>();
    image.SetColor(color);
    image.Sprite = std::move(sprite);
    return image;
}

Text& AddText(GameObject& parent, std::string name, const RectLayout& layout, std::string_view text,
              float fontSize, Color color) {
    Text& label = Node(parent, std::move(name), layout).AddComponent<Text>();
    label.FontSize = fontSize;
    label.SetColor(color);
    // SetText parses at once with the RichText and Recolor values the label holds now. A caller
    // that changes either on the returned label must then set a different string, since an equal
    // one returns early.
    label.SetText(text);
    return label;
}

Button& AddButton(GameObject& parent, std::string name, const RectLayout& layout, Color color,
                  std::string_view label, float fontSize) {
    GameObject& node = Node(parent, std::move(name), layout);
    Button& button = node.AddComponent<Button>();
    button.SetColor(color);
    // The label covers the whole button, but a Text starts with RaycastTarget off, so hit testing
    // still finds the button.
    AddText(node, "Label", RectLayout::Stretch(), label, fontSize);
    return button;
}

Slider& AddSlider(GameObject& parent, std::string name, const RectLayout& layout, Color back, Color fill) {
    Slider& slider = Node(parent, std::move(name), layout).AddComponent<Slider>();
    slider.SetColor(back);
    slider.FillColor = fill;
    return slider;
}

Joystick& AddJoystick(GameObject& parent, std::string name, const RectLayout& layout, Color color) {
    Joystick& joystick = Node(parent, std::move(name), layout).AddComponent<Joystick>();
    joystick.SetColor(color);
    return joystick;
}

InputField& AddInputField(GameObject& parent, std::string name, const RectLayout& layout,
                          std::string placeholder) {
    InputField& field = Node(parent, std::move(name), layout).AddComponent<InputField>();
    field.Placeholder = std::move(placeholder);
    return field;
}

Image& AddLockMark(Button& button) {
    constexpr float Size = 34.0f;
    Image& disc =
        AddImage(button.GetGameObject(), "LockMark", RectLayout::At(TopRight, {-6, 4}, {Size, Size}, Center),
                 Color::Rgba(20, 20, 24, 235));
    disc.Rounding = Size;
    disc.RaycastTarget = false;
    Image& padlock = AddImage(disc.GetGameObject(), "Padlock", RectLayout::At(Center, {0, 0}, {25, 25}),
                              Color::White(), "padlock");
    padlock.RaycastTarget = false;
    // The padlock is a child of the disc, so switching the disc's object shows or hides both.
    disc.GetGameObject().SetActive(false);
    return disc;
}

Text* LabelOf(const Button& button) {
    // AddButton makes this child even for an empty label; a button made another way may lack it,
    // and then the result is null.
    GameObject* label = button.GetGameObject().Find("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

} // namespace engine::ui::build
