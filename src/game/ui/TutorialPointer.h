#pragma once

#include "core/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ScreenRect.h"

class GameContext;
namespace engine::ui {
class Image;
}

// Where the HUD's pointer to an off-screen tutorial target goes: on the edge of `inner` (the part
// of the window the pointer keeps within, in window pixels, y down), on the line from its centre
// towards the target, turned to point along it. `target` is the target as the camera sees it: x
// and y in pixels from the bottom left of a view `viewHeight` pixels high, z its depth (behind the
// camera when not above 0). A target in front of the camera and inside `inner` needs no pointer.
struct PointerPlace {
    bool shown = false;
    Vec2 at{};
    // Clockwise from pointing right, as the screen's y runs down.
    float degrees = 0.0f;
};
PointerPlace PlacePointer(Vec3 target, float viewHeight, const engine::ui::ScreenRect& inner);

// The HUD's pointer: while the tutorial marks a target the camera does not show, an arrow at the
// screen's edge points the way to it. It is drawn with the panels, so no price sign covers it.
class TutorialPointer : public engine::Behaviour {
public:
    explicit TutorialPointer(engine::ui::Image& image) : _image(&image) {}
    // How far inside the panels' edge the pointer's middle stays, in canvas units.
    static constexpr float Inset = 70.0f;

protected:
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Hide();

    engine::ui::Image* _image;
    GameContext* _context = nullptr;
};
