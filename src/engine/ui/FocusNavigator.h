#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Canvas;
class Image;
class Text;

// Moves a focus between the controls of the topmost focus scope under the canvas it sits beside:
// the arrows, the D-pad and the left stick go to the nearest control in the direction pressed,
// left and right move a focused slider, and Enter, Space or the gamepad's A press the focused
// button. A ring around the focused control shows while the keys or a gamepad were the last input,
// and every button a key presses carries a chip with that key, drawn as the hand holds it: a
// keycap after a key, a gamepad's button after a pad. A pointer hides them again.
class FocusNavigator : public Behaviour {
public:
    // What the key named on a chip does to its control.
    enum class PromptAction : std::uint8_t { Press, Slide, Back, Menu };
    struct Prompt {
        Widget* control = nullptr;
        PromptAction action = PromptAction::Press;
    };

    FocusNavigator() = default;
    FocusNavigator(const FocusNavigator&) = delete;

    // How far one press moves a focused slider.
    static constexpr float SliderStep = 0.1f;

    // Both bring the focus up to date first when no key has played since the panels changed.
    Widget* Focused();
    FocusScope* ActiveScope();
    bool IsRingShown() const;
    // The chips shown now, one per control; empty while the ring is hidden.
    const std::vector<Prompt>& Prompts() const { return _prompts; }
    // The key or button a chip names for an action on a device (the keyboard or the gamepad).
    static std::string_view PromptLabel(PromptAction action, InputDevice device);
    // Moves the focus to `widget` when it can take it in the active scope.
    void Focus(Widget* widget);

    // Whether a widget can take the focus: a visible, interactable button or slider.
    static bool IsFocusable(const Widget& widget);
    // The focusable controls under `root`, in drawing order.
    static void CollectFocusable(const GameObject& root, std::vector<Widget*>& into);
    // The control a press towards `direction` (screen axes, y down) reaches from `from`: the
    // nearest one ahead, a sideways step counting double; nullptr when none lies that way.
    static Widget* Neighbour(const std::vector<Widget*>& controls, const Widget& from, Vec2 direction);
    // The first control in reading order: top to bottom, then left to right.
    static Widget* First(const std::vector<Widget*>& controls);

protected:
    void Update() override;

private:
    // Finds the top scope and its controls, and the control that holds the focus in it.
    void Refresh();
    FocusScope* TopScope();
    void ScopesUnder(const GameObject& object, FocusScope*& best, int& bestLayer);
    Vec2 DirectionPressed(const InputState& input);
    void Press(Widget& widget);
    void EnsureRing();
    void PlaceRing(bool shown, const InputState& input);
    void CollectPrompts();
    void PlaceChips(InputDevice device);

    Canvas* _canvas = nullptr;
    FocusScope* _scope = nullptr;
    Widget* _focused = nullptr;
    std::vector<Widget*> _controls;
    std::vector<Widget*> _candidates;
    // While only a pointer or a finger plays, frames skip the walk over the panels; what it finds
    // is made up at the next key or question.
    bool _stale = true;
    bool _stickHeld = false;
    GameObject* _ring = nullptr;
    std::array<Image*, 4> _edges{};
    // A chip: a rim (a keycap's lower edge, a pad button's ring) under its face and its label.
    struct Chip {
        Image* rim = nullptr;
        Image* face = nullptr;
        Text* label = nullptr;
    };
    // The focused control, the back button and the menu button each carry at most one.
    std::array<Chip, 3> _chips{};
    std::vector<Prompt> _prompts;
};

} // namespace engine::ui
