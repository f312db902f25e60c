/*
 * Points from the screen's edge towards the first live tutorial arrow when the camera does not
 * show it. Each LateUpdate projects that arrow, lets PlacePointer decide in window pixels whether
 * and where a pointer is needed, then converts the place to layout units and turns the image. With
 * nothing to point at, or while the game is paused, the image is disabled; the behaviour keeps
 * running and brings it back.
 */
#include "ui/TutorialPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "loop/GameContext.h"
#include "models/GameTutorialModel.h"
#include "ui/UIManager.h"

namespace {
// The arrow stands over its target; the pointer aims at the middle of the arrow.
constexpr Vec3 ArrowLift{0.0f, 1.5f, 0.0f};
// The HUD's level bar and counters run along the top: the pointer keeps below them.
constexpr float TopInset = 130.0f;
} // namespace

PointerPlace PlacePointer(Vec3 target, float viewHeight, const engine::ui::ScreenRect& inner) {
    PointerPlace place;
    // Turns y from bottom-up to top-down: in a view 1080 high, a target at y 1000 lies 80 below
    // the top.
    const Vec2 point{target.x, viewHeight - target.y};
    // The depth test matters as much as the rectangle: a point behind the camera can project
    // inside it and still be out of sight.
    if (target.z > 0.0f && inner.Contains(point)) {
        return place;
    }
    const Vec2 centre = inner.Center();
    Vec2 direction = point - centre;
    if (target.z <= 0.0f) {
        // Behind the camera the projection comes out mirrored through the middle.
        direction = direction * -1.0f;
    }
    // A target straight behind gives no direction, and both quotients below would be infinite.
    // Down is used instead, which gives 90 degrees.
    if (std::abs(direction.x) < 1e-3f && std::abs(direction.y) < 1e-3f) {
        direction = {0.0f, 1.0f};
    }
    // In a tiny window the insets can use up the whole rectangle; at least 1 keeps the reach
    // positive and the pointer on the target's side.
    const float halfWidth = std::max(inner.width * 0.5f, 1.0f);
    const float halfHeight = std::max(inner.height * 0.5f, 1.0f);
    // The edge met first sets the scale. With half sizes 800 and 400 and direction (1600, 400),
    // the quotients are 0.5 and 1, so the pointer lands at centre + (800, 200), on the right edge.
    const float reach = std::min(direction.x != 0.0f ? halfWidth / std::abs(direction.x) : INFINITY,
                                 direction.y != 0.0f ? halfHeight / std::abs(direction.y) : INFINITY);
    place.shown = true;
    place.at = centre + direction * reach;
    place.degrees = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
    return place;
}

void TutorialPointer::LateUpdate() {
    if (!_context) {
        _context = GetWorld().FindObjectOfType<GameContext>();
    }
    UIManager* ui = _context ? _context->GetUIManager() : nullptr;
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    // A non-null ui implies a non-null _context, so the later tests may use it. The empty test
    // also guards the front() call below.
    if (!ui || !ui->Canvas() || !camera || !_context->TutorialModel ||
        _context->TutorialModel->LiveArrows().empty() || _context->IsPaused()) {
        Hide();
        return;
    }
    const engine::ui::Canvas& canvas = *ui->Canvas();
    const float ppu = canvas.PixelsPerUnit();
    const Vec2 origin = canvas.Origin();
    const Vec2 size = canvas.ScreenSize() * ppu;
    // Insets are canvas units, hence the scaling: at 2 pixels per unit the top loses 260 pixels
    // and the height 400 in all.
    const engine::ui::ScreenRect inner{origin.x + Inset * ppu, origin.y + TopInset * ppu,
                                       size.x - 2.0f * Inset * ppu, size.y - (TopInset + Inset) * ppu};
    const Vec3 target =
        camera->WorldToScreenPoint(_context->TutorialModel->LiveArrows().front()->Position + ArrowLift);
    const PointerPlace place = PlacePointer(target, static_cast<float>(camera->PixelHeight), inner);
    if (!place.shown) {
        Hide();
        return;
    }
    engine::GameObject& object = _image->GetGameObject();
    if (auto* layout = object.GetComponent<engine::ui::RectLayout>()) {
        layout->AnchorMin = layout->AnchorMax = {0.0f, 0.0f};
        layout->Pivot = {0.5f, 0.5f};
        const Vec2 onCanvas = canvas.ToCanvasPoint(place.at);
        // The HUD may be drawn smaller than the canvas (a large UI scale on a small window).
        layout->AnchoredPosition =
            object.Parent() ? engine::ui::ToLayoutPoint(*object.Parent(), onCanvas) : onCanvas;
    }
    _image->Rotation = place.degrees;
    // Enabled only after it is placed and turned, so it does not come up at its previous spot.
    if (!_image->IsEnabled()) {
        _image->SetEnabled(true);
    }
}

void TutorialPointer::Hide() {
    if (_image->IsEnabled()) {
        _image->SetEnabled(false);
    }
}

// The clone must drive its own image, and it looks up the context again in its first LateUpdate.
void TutorialPointer::RemapReferences(const engine::CloneMap& map) {
    _image = map.Map(_image);
    _context = nullptr;
}
