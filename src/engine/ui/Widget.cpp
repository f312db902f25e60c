/*
 * Cancels a press still held when its handler is disabled, and asks RectOf for the rectangle on
 * every call.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

void PointerHandler::OnDisable() {
    if (_pressedOn) {
        _pressedOn->CancelPress(GetGameObject());
    }
}

ScreenRect Widget::Rect() const {
    return RectOf(GetGameObject());
}

} // namespace engine::ui
