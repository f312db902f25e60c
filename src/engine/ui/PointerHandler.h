#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

class Canvas;

// One pointer as a UI control sees it, in screen pixels.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};
    // Where the pointer went down.
    Vec2 pressPosition{};
};

// A behaviour that receives the pointer events the canvas delivers to its object: down when a
// pointer goes down over it, drag while that pointer moves, up when it is released (wherever), and
// click when it is released over the same object. The object is hit only where it has a rectangle
// (a RectLayout, or its parent's).
class PointerHandler : public Behaviour {
public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler& other) : Behaviour(other) {}

    // False for controls that only draw; the canvas then passes the pointer to a parent.
    virtual bool ReceivesPointer() const { return true; }

    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerDrag(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    // The press ended without a release: the object became inactive or the canvas went away.
    virtual void OnPointerCancel() {}

protected:
    // A derived handler that overrides this calls the base step.
    void OnDisable() override;

private:
    friend class Canvas;
    Canvas* _pressedOn = nullptr;
};

} // namespace engine::ui
