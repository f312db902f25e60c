#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {

class Button;
class Widget;

// A panel whose controls the keyboard and the gamepad can reach: the focus navigator keeps the
// focus inside the topmost scope that is up. A scope says only which control comes first and which
// part of it takes the focus; the navigator finds the rest from the laid-out rectangles.
class FocusScope : public Behaviour {
public:
    FocusScope() = default;
    FocusScope(const FocusScope& other) : Behaviour(other) {}

    // The control focused when the scope comes up; nullptr (or one that cannot take the focus)
    // leaves it to the first control in reading order.
    virtual Widget* DefaultFocus() const { return nullptr; }
    // The button the back key stands for (decline, close), marked with the back key's prompt;
    // nullptr when back does something else or nothing.
    virtual Button* BackButton() const { return nullptr; }
    // The button the menu key presses while the scope is on top (Escape, or a gamepad's Start),
    // marked with that key's prompt; nullptr when the scope has none.
    virtual Button* MenuButton() const { return nullptr; }
    // The subtree whose controls take the focus: a question shown over the panel narrows it.
    virtual const GameObject& FocusRoot() const { return GetGameObject(); }
    // A scope of a higher layer takes the focus from lower ones whatever their drawing order.
    virtual int FocusLayer() const { return 0; }
    // Whether the arrows and the stick belong to the scope while it has the focus; a scope that
    // stays up during play leaves them to the walk.
    virtual bool CapturesDirections() const { return true; }
};

} // namespace engine::ui
