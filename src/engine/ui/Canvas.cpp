/*
 * Brings the input's pointer events into canvas units and delivers them to the controls. A down
 * picks its target by hit testing and climbing to the nearest receiving parent, then stores it in
 * that pointer's slot of _presses. Moves and the up go to the stored target, wherever the pointer
 * is by then. EndPress empties a slot and clears the _pressedOn marks of the target's handlers
 * together, so the two sides stay in step.
 */
#include "engine/ui/Canvas.h"

#include <utility>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

// Clears the handlers' _pressedOn marks so that none keeps pointing at a destroyed canvas. No
// OnPointerCancel is sent from here.
Canvas::~Canvas() {
    for (Press& press : _presses) {
        EndPress(press, false);
    }
}

void Canvas::Update() {
    for (const PointerEvent& event : GetWorld().Get<InputState>().PointerEvents()) {
        if (_pixelsPerUnit == 1.0f && _origin == Vec2{}) {
            Dispatch(event);
            continue;
        }
        // The frame's event stays untouched; a copy is converted. With origin (0, 50) and 2 pixels
        // per unit, window point (200, 250) becomes (100, 100).
        PointerEvent scaled = event;
        scaled.position = ToCanvasPoint(event.position);
        Dispatch(scaled);
    }
}

void Canvas::OnDisable() {
    RenderedBehaviour::OnDisable();
    for (Press& press : _presses) {
        EndPress(press, true);
    }
}

// A widget is judged by RaycastTarget alone and never reaches the handler test, so a widget with
// that flag off does not count even if it receives pointers. Another enabled behaviour on the same
// object can still make it hittable.
bool Canvas::IsHittable(const GameObject& object) {
    for (const auto& behaviour : object.Behaviours()) {
        if (!behaviour->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* widget = dynamic_cast<const Widget*>(behaviour.get())) {
            if (widget->RaycastTarget) {
                return true;
            }
        } else if (auto* handler = dynamic_cast<const PointerHandler*>(behaviour.get());
                   handler && handler->ReceivesPointer()) {
            return true;
        }
    }
    return false;
}

bool Canvas::HasReceiver(const GameObject& object) {
    for (const auto& behaviour : object.Behaviours()) {
        auto* handler = dynamic_cast<const PointerHandler*>(behaviour.get());
        if (handler && handler->IsActiveAndEnabled() && handler->ReceivesPointer()) {
            return true;
        }
    }
    return false;
}

// Visits parents before children and siblings in order, and each match overwrites the last, so the
// result is the object drawn last. A parent's rectangle does not limit its children: they are
// tested even when the point lies outside it. An inactive object ends the search of its whole
// subtree.
void Canvas::HitTestSubtree(const GameObject& object, Vec2 point, GameObject*& topmost) const {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (&object != &GetGameObject() && IsHittable(object) && RectOf(object).Contains(point)) {
        topmost = const_cast<GameObject*>(&object);
    }
    for (const auto& child : object.Children()) {
        HitTestSubtree(*child, point, topmost);
    }
}

GameObject* Canvas::HitTest(Vec2 point) const {
    GameObject* topmost = nullptr;
    HitTestSubtree(GetGameObject(), point, topmost);
    return topmost;
}

// Only the topmost hit and its parents are considered. A hittable object without a receiver
// therefore still covers a control beneath it that is not one of its parents.
GameObject* Canvas::PointerTargetAt(Vec2 point) const {
    for (GameObject* object = HitTest(point); object && object != &GetGameObject();
         object = object->Parent()) {
        if (HasReceiver(*object)) {
            return object;
        }
    }
    return nullptr;
}

template <typename Call> void Canvas::ForEachReceiver(GameObject& target, Call call) {
    // Handlers may add behaviours or change the tree; walk by index over the live list.
    const auto& behaviours = target.Behaviours();
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        auto* handler = dynamic_cast<PointerHandler*>(behaviours[i].get());
        if (handler && handler->IsActiveAndEnabled() && handler->ReceivesPointer()) {
            call(*handler);
        }
    }
}

void Canvas::EndPress(Press& press, bool cancel) {
    // The slot is emptied before any handler runs, so a CancelPress made from within
    // OnPointerCancel finds nothing left to end.
    GameObject* target = std::exchange(press.target, nullptr);
    press = {};
    if (!target) {
        return;
    }
    // Every handler that took the press hears that it ended, even one that has just been disabled.
    const auto& behaviours = target->Behaviours();
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        auto* handler = dynamic_cast<PointerHandler*>(behaviours[i].get());
        if (handler && handler->_pressedOn == this) {
            handler->_pressedOn = nullptr;
            if (cancel) {
                handler->OnPointerCancel();
            }
        }
    }
}

void Canvas::Dispatch(const PointerEvent& event) {
    // The id indexes _presses below, so ids outside the array are dropped here.
    if (event.pointerId < 0 || event.pointerId >= InputState::MaxPointers) {
        return;
    }
    Press& press = _presses[static_cast<std::size_t>(event.pointerId)];
    switch (event.phase) {
    case PointerPhase::Down: {
        // A down without the up before it: the old press ends where it is.
        EndPress(press, true);
        GameObject* target = PointerTargetAt(event.position);
        if (!target) {
            return;
        }
        // The press is stored before the handlers run, so one that cancels it from OnPointerDown
        // finds it in its slot.
        press = {target, event.position};
        const PointerEventData data{event.pointerId, event.position, event.position};
        ForEachReceiver(*target, [&](PointerHandler& h) {
            h._pressedOn = this;
            h.OnPointerDown(data);
        });
        break;
    }
    case PointerPhase::Move:
        if (press.target) {
            const PointerEventData data{event.pointerId, event.position, press.pressPosition};
            ForEachReceiver(*press.target, [&](PointerHandler& h) { h.OnPointerDrag(data); });
        }
        break;
    case PointerPhase::Up:
        if (press.target) {
            GameObject& target = *press.target;
            // Target and press position are taken out first because EndPress resets the slot.
            const PointerEventData data{event.pointerId, event.position, press.pressPosition};
            EndPress(press, false);
            // Decided before OnPointerUp runs, so a handler that moves or hides the control on
            // release does not change whether this counts as a click.
            const bool overSame = PointerTargetAt(event.position) == &target;
            ForEachReceiver(target, [&](PointerHandler& h) { h.OnPointerUp(data); });
            if (overSame) {
                ForEachReceiver(target, [&](PointerHandler& h) { h.OnPointerClick(data); });
                if (const Button* button = target.GetComponent<Button>(); button && button->Interactable) {
                    ButtonClicked.Raise();
                }
            }
        }
        break;
    }
}

// Several pointers may hold the same object, so the search goes on after the first match.
void Canvas::CancelPress(const GameObject& object) {
    for (Press& press : _presses) {
        if (press.target == &object) {
            EndPress(press, true);
        }
    }
}

} // namespace engine::ui
