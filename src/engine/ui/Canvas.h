#pragma once

#include <array>

#include "engine/core/CallbackList.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderedBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The root of a UI tree: it covers the screen, delivers the frame's pointer events to the controls
// under them and answers which control lies at a screen point. Controls drawn later lie on top, and
// the tree is drawn depth first in child order.
class Canvas : public RenderedBehaviour {
public:
    Canvas() : RenderedBehaviour(Role::Canvas) {}
    Canvas(const Canvas& other)
        : RenderedBehaviour(other), _screenSize(other._screenSize), _pixelsPerUnit(other._pixelsPerUnit),
          _origin(other._origin), _uiScale(other._uiScale) {}
    ~Canvas() override;

    Vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 size) { _screenSize = size; }
    ScreenRect Rect() const { return {0.0f, 0.0f, _screenSize.x, _screenSize.y}; }
    // Window pixels per unit of the canvas: a backend that scales the panels to the window sets
    // it, and pointer positions (in window pixels) are brought into the canvas by it.
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float pixelsPerUnit) {
        _pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    }
    // The player's UI scale (1 to 1.5): a backend that scales the panels to the window multiplies
    // its pixels per unit by it, so every panel, the HUD and the focus ring grow together.
    float UiScale() const { return _uiScale; }
    void SetUiScale(float scale) { _uiScale = scale > 0.0f ? scale : 1.0f; }
    // Where the canvas's top left lies in the window, in window pixels: a backend that keeps part
    // of the window for itself (an ad banner along the top) sets it.
    Vec2 Origin() const { return _origin; }
    void SetOrigin(Vec2 origin) { _origin = origin; }
    Vec2 ToCanvasPoint(Vec2 windowPoint) const { return (windowPoint - _origin) * (1.0f / _pixelsPerUnit); }

    // The topmost visible object at `point` that a pointer can hit; nullptr when none.
    GameObject* HitTest(Vec2 point) const;
    // The object at `point` whose handlers receive the pointer: the hit object or its nearest
    // parent with a receiving handler.
    GameObject* PointerTargetAt(Vec2 point) const;
    // Delivers one pointer change (the frame step delivers the input's events of the frame).
    void Dispatch(const PointerEvent& event);
    // Raised after a click reached a button, for the feedback every button shares (its sound).
    CallbackList<> ButtonClicked;

    // Ends a press on `object` without a release, telling its handlers.
    void CancelPress(const GameObject& object);

    // Calls `visit(widget)` for every visible widget in drawing order.
    template <typename F> void ForEachVisibleWidget(F&& visit) const { VisitWidgets(GetGameObject(), visit); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Press {
        GameObject* target = nullptr;
        Vec2 pressPosition{};
    };

    template <typename F> static void VisitWidgets(const GameObject& object, F& visit) {
        if (!object.IsActiveInHierarchy()) {
            return;
        }
        for (const auto& behaviour : object.Behaviours()) {
            if (auto* widget = dynamic_cast<Widget*>(behaviour.get()); widget && widget->IsVisible()) {
                visit(*widget);
            }
        }
        for (const auto& child : object.Children()) {
            VisitWidgets(*child, visit);
        }
    }

    void HitTestSubtree(const GameObject& object, Vec2 point, GameObject*& topmost) const;
    static bool IsHittable(const GameObject& object);
    static bool HasReceiver(const GameObject& object);
    template <typename Call> void ForEachReceiver(GameObject& target, Call call);
    // Forgets the press; with `cancel` its handlers are told it ended without a release.
    void EndPress(Press& press, bool cancel);

    Vec2 _screenSize{1280.0f, 720.0f};
    float _pixelsPerUnit = 1.0f;
    Vec2 _origin{};
    float _uiScale = 1.0f;
    std::array<Press, InputState::MaxPointers> _presses{};
};

} // namespace engine::ui
