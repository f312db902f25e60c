#include "app/browser/PageState.h"

#include <algorithm>
#include <emscripten.h>
#include <limits>
#include <string>

#include "app/SaveDumpJson.h"
#include "app/SimulationSummary.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceModel.h"

namespace {

// Borrowed, not owned: the world has to outlive the page's calls.
engine::World* pageWorld = nullptr;

// Compares squared distances over the ground, which order trees as the true distances would: an
// offset of 3 in x and 4 in z counts as 25, whatever the height. Returns null when no visible tree
// has wood left.
const ResourceModel* NearestTree(const GameContext& game, Vec3 from) {
    const ResourceModel* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const ResourceModel* resource : game.ResourcesModel->GetResources()) {
        if (resource->Kind != ResourceKind::Tree || !resource->IsVisible || resource->Amount.Value() <= 0) {
            continue;
        }
        const Vec3 offset = resource->Position - from;
        const float distance = offset.x * offset.x + offset.z * offset.z;
        if (distance < best) {
            best = distance;
            nearest = resource;
        }
    }
    return nearest;
}

// The search starts at the object itself and climbs its parents; null means it sits under no
// canvas and has no pixel scale.
const engine::ui::Canvas* CanvasOf(const engine::GameObject& object) {
    for (const engine::GameObject* at = &object; at; at = at->Parent()) {
        if (const auto* canvas = at->GetComponent<engine::ui::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

// Where a finger finds the stick: its centre and the radius of its throw, in the page's pixels
// (the panels are laid out in units of their canvas, which the window scales).
void WriteStick(SaveDumpJson& json, engine::World& world) {
    const auto* stick = world.FindObjectOfType<engine::ui::Joystick>();
    const engine::ui::Canvas* canvas = stick ? CanvasOf(stick->GetGameObject()) : nullptr;
    // A missing stick leaves the canvas null too, so this test ends before the stick is touched.
    if (!canvas || !stick->IsVisible()) {
        json.Null();
        return;
    }
    const engine::ui::ScreenRect rect = stick->Rect();
    const float scale = canvas->PixelsPerUnit();
    json.BeginArray();
    json.Value(rect.Center().x * scale);
    json.Value(rect.Center().y * scale);
    // The shorter side decides: a stick of 200 by 160 units with a HandleRange of 1 and 2 pixels
    // per unit has a throw of 160 pixels.
    json.Value(std::min(rect.width, rect.height) * 0.5f * stick->HandleRange * scale);
    json.EndArray();
}

// The buttons a finger can press now, each with the canvas it is laid out on.
template <typename Visit> void ForEachPressableButton(engine::World& world, Visit visit) {
    std::vector<engine::ui::Button*> buttons;
    for (const auto& root : world.Roots()) {
        root->GetComponentsInChildren(buttons);
    }
    for (const engine::ui::Button* button : buttons) {
        const engine::ui::Canvas* canvas = CanvasOf(button->GetGameObject());
        if (canvas && button->IsVisible() && button->Interactable) {
            visit(*button, *canvas);
        }
    }
}

// The buttons a finger can press now, by name, each at its centre in the page's pixels.
void WriteButtons(SaveDumpJson& json, engine::World& world) {
    json.BeginObject();
    ForEachPressableButton(world,
                           [&json](const engine::ui::Button& button, const engine::ui::Canvas& canvas) {
                               const float scale = canvas.PixelsPerUnit();
                               json.Key(button.GetGameObject().Name());
                               json.BeginArray();
                               json.Value(button.Rect().Center().x * scale);
                               json.Value(button.Rect().Center().y * scale);
                               json.EndArray();
                           });
    json.EndObject();
}

std::string StateJson(engine::World& world) {
    SimulationSummary summary;
    const GameContext* game = world.FindObjectOfType<GameContext>();
    // The order matters: `game` may be null and is followed only after Capture has succeeded.
    if (!summary.Capture(world) || !game->ResourcesModel) {
        return "null";
    }
    int open = 0;
    // The summary counts open buildings by kind; two of one kind and one of another are written as
    // 3.
    for (const auto& [kind, count] : summary.openBuildings) {
        open += count;
    }
    SaveDumpJson json;
    json.BeginObject();
    json.Field("Level", summary.level);
    json.Field("Experience", summary.experience);
    json.Field("Coins", summary.coins);
    json.Field("Wood", summary.wood);
    json.Field("OpenBuildings", open);
    json.Key("TutorialPhase");
    if (summary.tutorialPhase) {
        json.Value(*summary.tutorialPhase);
    } else {
        // A key needs a value after it, so whatever is absent is written as null and the set of
        // top-level keys stays the same.
        json.Null();
    }
    const Vec3 avatar = game->PlayerModel->Position;
    json.Field("Avatar", avatar);
    json.Key("NearestTree");
    if (const ResourceModel* tree = NearestTree(*game, avatar)) {
        json.Value(tree->Position);
    } else {
        json.Null();
    }
    json.Key("Joystick");
    WriteStick(json, world);
    json.Key("Buttons");
    WriteButtons(json, world);
    // A full-screen advert covers the game and takes the fingers until it has gone.
    json.Field("FullScreenAd", world.Get<engine::sdk::AdNetwork>().Screen().fullScreenType != 0);
    json.EndObject();
    return json.Text();
}

} // namespace

void ExposeGameToPage(engine::World& world) {
    pageWorld = &world;
}

// The text lasts until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* timber_page_state() {
    // Static, because the pointer handed to the page must outlive this call.
    static std::string text;
    text = pageWorld ? StateJson(*pageWorld) : "null";
    return text.c_str();
}

// The name of the button a finger at (x, y) of the page's pixels would press now, or "": the page
// asks within a tap, before the game has seen it (web/page-fullscreen.js). Lasts until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* timber_page_button_at(float x, float y) {
    static std::string name;
    name.clear();
    if (pageWorld) {
        ForEachPressableButton(*pageWorld,
                               [x, y](const engine::ui::Button& button, const engine::ui::Canvas& canvas) {
                                   const float scale = canvas.PixelsPerUnit();
                                   if (scale > 0.0f && button.Rect().Contains({x / scale, y / scale})) {
                                       name = button.GetGameObject().Name();
                                   }
                               });
    }
    return name.c_str();
}
