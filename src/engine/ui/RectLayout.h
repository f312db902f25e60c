#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ScreenRect.h"

namespace engine::ui {

// Places a UI object relative to its parent's rectangle. The anchors are fractions of the parent
// (0,0 top left, 1,1 bottom right); when both anchors meet, the object keeps `SizeDelta` as its size,
// when they differ it stretches with the parent and `SizeDelta` is added to the anchored span. The
// pivot is the point of the object that sits at the anchor plus `AnchoredPosition`. Only values
// relative to the parent are kept, so a clone placed under another parent keeps its layout there.
class RectLayout : public Behaviour {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{};
    Vec2 SizeDelta{100.0f, 100.0f};

    // Fills the parent, inset by `margin` pixels on every side.
    static RectLayout Stretch(float margin = 0.0f);
    // A fixed size at `anchor` of the parent, moved by `position`; the pivot defaults to the anchor,
    // so (1,1) with a negative position places the object inside the bottom right corner.
    static RectLayout At(Vec2 anchor, Vec2 position, Vec2 size);
    static RectLayout At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot);

    // The rectangle inside `parent`.
    ScreenRect Resolve(const ScreenRect& parent) const;
    // The rectangle on the screen, through the parents up to the canvas.
    ScreenRect Rect() const;
};

// The screen rectangle of a UI object, in canvas units: its layout inside its parent's rectangle,
// the canvas' screen for the canvas itself, and the parent's rectangle for an object without a
// layout.
ScreenRect RectOf(const GameObject& object);
// Canvas units per unit of the object's own layout and font sizes: 1 unless a ShrinkToFit above it
// draws its subtree smaller.
float LayoutUnitOf(const GameObject& object);
// RectOf's size in LayoutUnitOf's units, the rectangle worked out once: the room the object has
// in its own layout's units.
Vec2 LayoutRoomOf(const GameObject& object);
// Where `canvasPoint` lies in the units `parent` lays its children out in, from its top left: the
// anchored position that puts a child anchored at the top left corner there.
Vec2 ToLayoutPoint(const GameObject& parent, Vec2 canvasPoint);

} // namespace engine::ui
