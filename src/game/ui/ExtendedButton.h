#pragma once

#include "engine/core/CallbackList.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

// A press-and-release control: while a pointer holds it, its image is brightened by the fade
// colour, and the press and release callbacks run as the pointer goes down and up.
class ExtendedButton : public engine::ui::PointerHandler {
public:
    ExtendedButton() = default;
    ExtendedButton(engine::ui::Image* targetGraphics, engine::ui::Color fadeColor)
        : _targetGraphics(targetGraphics), _fadeColor(fadeColor) {}
    // A copy keeps the layout's settings but no listeners.
    ExtendedButton(const ExtendedButton& other)
        : engine::ui::PointerHandler(other), _targetGraphics(other._targetGraphics),
          _fadeColor(other._fadeColor) {}

    bool Pressed = false;
    engine::CallbackList<> onPress;
    engine::CallbackList<> onRelease;

    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;
    // For a layout that binds a click to the button: a press followed by a release. The canvas'
    // own click is not routed here, so a real click does not press twice.
    void OnPointerClick();
    // The canvas' click, which a press-and-release control ignores, stays reachable by its name.
    using engine::ui::PointerHandler::OnPointerClick;

protected:
    void RemapReferences(const engine::CloneMap& map) override { _targetGraphics = map.Map(_targetGraphics); }

private:
    void Tint(engine::ui::Color delta, bool brighten);

    engine::ui::Image* _targetGraphics = nullptr;
    engine::ui::Color _fadeColor{0.0f, 0.0f, 0.0f, 0.0f};
};
