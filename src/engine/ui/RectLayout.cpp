/*
 * Computes screen rectangles from layouts kept relative to the parent. RectOf climbs to the
 * nearest object with a canvas, or to the root, and on the way back each level resolves its layout
 * inside the rectangle above it. A parent with a VerticalStack shifts the child down first.
 * Nothing is cached here, so each call repeats the climb with the current values.
 */
#include "engine/ui/RectLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalStack.h"

namespace engine::ui {

RectLayout RectLayout::Stretch(float margin) {
    RectLayout layout;
    layout.AnchorMin = {0.0f, 0.0f};
    layout.AnchorMax = {1.0f, 1.0f};
    layout.Pivot = {0.5f, 0.5f};
    layout.AnchoredPosition = {};
    // The size is added to the full parent span, so the margin counts twice: margin 10 in a width
    // of 200 leaves 180, centred with 10 on each side.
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

// Example: anchors and pivot (1, 1), position (-10, -10) and size (100, 40) in an 800 by 600
// parent at the origin. The span is 0, the pivot lands at (790, 590) and the top left at (690,
// 550).
ScreenRect RectLayout::Resolve(const ScreenRect& parent) const {
    const Vec2 anchorLow{parent.x + AnchorMin.x * parent.width, parent.y + AnchorMin.y * parent.height};
    const Vec2 anchorHigh{parent.x + AnchorMax.x * parent.width, parent.y + AnchorMax.y * parent.height};
    const Vec2 span = anchorHigh - anchorLow;
    const Vec2 size = span + SizeDelta;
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
    // With padding 5, spacing 10 and two earlier siblings 40 high, the third starts at 5 + 50 + 50
    // = 105. Siblings that are inactive, destroyed or without a layout take no room.
    float offset = stack.Padding;
    for (const auto& sibling : parent.Children()) {
        if (sibling.get() == &object) {
            break;
        }
        const RectLayout* layout = sibling->GetComponent<RectLayout>();
        if (layout && sibling->IsActiveSelf() && !sibling->IsDestroyed()) {
            offset += layout->SizeDelta.y + stack.Spacing;
        }
    }
    return offset;
}
} // namespace

ScreenRect RectOf(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        return canvas->Rect();
    }
    const GameObject* parentObject = object.Parent();
    const ScreenRect parent = parentObject ? RectOf(*parentObject) : ScreenRect{};
    const RectLayout* layout = object.GetComponent<RectLayout>();
    if (!layout) {
        return parent;
    }
    const VerticalStack* stack = parentObject ? parentObject->GetComponent<VerticalStack>() : nullptr;
    if (!stack) {
        return layout->Resolve(parent);
    }
    // A copy takes the shift; changing the stored layout would push the object further down on
    // each call.
    RectLayout stacked = *layout;
    stacked.AnchoredPosition.y += StackOffset(*parentObject, object, *stack);
    return stacked.Resolve(parent);
}

} // namespace engine::ui
