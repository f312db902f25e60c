/*
 * Works out where a UI object lies by walking up its parents to the canvas and resolving each
 * layout on the way back down. Each step yields a rectangle in canvas units plus two scales, one
 * for the object's own sizes and one for its children's, which differ only where a ShrinkToFit
 * changes the scale. Nothing is cached, so each query repeats the walk and sees the current layout
 * values.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/VerticalStack.h"

namespace engine::ui {

RectLayout RectLayout::Stretch(float margin) {
    RectLayout layout;
    layout.AnchorMin = {0.0f, 0.0f};
    layout.AnchorMax = {1.0f, 1.0f};
    layout.Pivot = {0.5f, 0.5f};
    layout.AnchoredPosition = {};
    // The margin is taken off both sides: with 10 in a parent 200 wide, the width is 180 and the
    // centred pivot leaves 10 at each edge.
    layout.SizeDelta = {-2.0f * margin, -2.0f * margin};
    return layout;
}

RectLayout RectLayout::At(Vec2 anchor, Vec2 position, Vec2 size) {
    return At(anchor, position, size, anchor);
}

RectLayout RectLayout::At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    RectLayout layout;
    layout.AnchorMin = anchor;
    layout.AnchorMax = anchor;
    layout.Pivot = pivot;
    layout.AnchoredPosition = position;
    layout.SizeDelta = size;
    return layout;
}

ScreenRect RectLayout::Resolve(const ScreenRect& parent) const {
    const Vec2 anchorLow{parent.x + AnchorMin.x * parent.width, parent.y + AnchorMin.y * parent.height};
    const Vec2 anchorHigh{parent.x + AnchorMax.x * parent.width, parent.y + AnchorMax.y * parent.height};
    const Vec2 span = anchorHigh - anchorLow;
    const Vec2 size = span + SizeDelta;
    // The pivot also picks the point within the anchored span. With anchor and pivot at 1,
    // position -20 and size 100 in a parent 800 wide, the pivot lands at 780 and the left edge at
    // 680.
    const Vec2 pivotAt{anchorLow.x + span.x * Pivot.x + AnchoredPosition.x,
                       anchorLow.y + span.y * Pivot.y + AnchoredPosition.y};
    return {pivotAt.x - size.x * Pivot.x, pivotAt.y - size.y * Pivot.y, size.x, size.y};
}

ScreenRect RectLayout::Rect() const {
    return RectOf(GetGameObject());
}

namespace {
// How far a stack pushes `object` down: the heights of the stacked siblings before it.
float StackOffset(const GameObject& parent, const GameObject& object, const VerticalStack& stack) {
    // Padding 10, spacing 5 and two earlier siblings 40 high give 10 + 45 + 45 = 100. Heights come
    // from SizeDelta.y, not from resolved rectangles.
    float offset = stack.Padding;
    for (const auto& sibling : parent.Children()) {
        if (sibling.get() == &object) {
            break;
        }
        const RectLayout* layout = sibling->GetComponent<RectLayout>();
        // Inactive or destroyed siblings take up no room, so later ones close the gap.
        if (layout && sibling->IsActiveSelf() && !sibling->IsDestroyed()) {
            offset += layout->SizeDelta.y + stack.Spacing;
        }
    }
    return offset;
}
} // namespace

namespace {
// An object's rectangle in canvas units, the unit its own sizes are in and the unit its children's
// are in (smaller than its own under a ShrinkToFit that had to shrink).
struct Placement {
    ScreenRect rect;
    float unit = 1.0f;
    float inner = 1.0f;
};

Placement PlaceOf(const GameObject& object) {
    // The canvas ends the recursion at scale 1. A chain without one ends at its root, starting
    // from an empty rectangle.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        return {canvas->Rect(), 1.0f, 1.0f};
    }
    const GameObject* parentObject = object.Parent();
    const Placement parent = parentObject ? PlaceOf(*parentObject) : Placement{};
    Placement placed{parent.rect, parent.inner, parent.inner};
    if (const RectLayout* layout = object.GetComponent<RectLayout>()) {
        const VerticalStack* stack = parentObject ? parentObject->GetComponent<VerticalStack>() : nullptr;
        const float u = parent.inner;
        auto resolve = [&](const ScreenRect& within) {
            if (!stack) {
                return layout->Resolve(within);
            }
            // The offset goes into a copy; added to the component itself, it would pile up with
            // every query.
            RectLayout stacked = *layout;
            stacked.AnchoredPosition.y += StackOffset(*parentObject, object, *stack);
            return stacked.Resolve(within);
        };
        if (u == 1.0f) {
            placed.rect = resolve(parent.rect);
        } else {
            // Laid out in the parent's own units from its corner, then brought to the canvas.
            const ScreenRect local = resolve({0.0f, 0.0f, parent.rect.width / u, parent.rect.height / u});
            // With u 0.5, a parent at x 100 and 400 wide is laid out as 800 wide, and a child at
            // local x 10 lands at 105.
            placed.rect = {parent.rect.x + local.x * u, parent.rect.y + local.y * u, local.width * u,
                           local.height * u};
        }
    }
    if (const ShrinkToFit* fit = object.GetComponent<ShrinkToFit>()) {
        const float across =
            fit->MinimumSize.x > 0.0f ? placed.rect.width / (placed.unit * fit->MinimumSize.x) : 1.0f;
        const float down =
            fit->MinimumSize.y > 0.0f ? placed.rect.height / (placed.unit * fit->MinimumSize.y) : 1.0f;
        // The tightest axis wins: 300 units of width for a minimum of 400 gives 0.75 when the
        // height has room. An axis without a minimum counts as 1, so it also rules out enlarging.
        const float shrink = std::min({std::max(fit->MaximumScale, 1.0f), across, down});
        // An empty rectangle would give scale 0; keeping the object's own unit instead leaves a
        // usable divisor for the children's layout and for ToLayoutPoint.
        if (shrink > 0.0f) {
            placed.inner = placed.unit * shrink;
        }
    }
    return placed;
}
} // namespace

ScreenRect RectOf(const GameObject& object) {
    return PlaceOf(object).rect;
}

float LayoutUnitOf(const GameObject& object) {
    return PlaceOf(object).unit;
}

Vec2 LayoutRoomOf(const GameObject& object) {
    const Placement placed = PlaceOf(object);
    return placed.rect.Size() * (1.0f / placed.unit);
}

Vec2 ToLayoutPoint(const GameObject& parent, Vec2 canvasPoint) {
    const Placement placed = PlaceOf(parent);
    // Divides by the children's scale, not the object's own: at 0.5, a point 30 canvas units from
    // the corner is 60 in the children's units.
    return (canvasPoint - placed.rect.Min()) * (1.0f / placed.inner);
}

} // namespace engine::ui
