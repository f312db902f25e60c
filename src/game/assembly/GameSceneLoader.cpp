/*
 * Turns the XML scene document into the objects of the game scene. RegisterScenes gives the world
 * one builder for the game and one for the loading screen; the game's builder loads the document
 * and passes its Scene node to BuildGameScene. That makes the camera, sounds, UI and factories
 * first, then the islands, buildings, trees, chests, water and light, and the GameContext after
 * them. The Add functions share a Context, which carries the camera and looks to them and collects
 * the entries they build until the scene groups take them over. Content that breaks a rule checked
 * here ends the build with a GameError.
 */
#include "assembly/GameSceneLoader.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "audio/AudioFactory.h"
#include "audio/AudioManager.h"
#include "audio/SoundClipLoader.h"
#include "avatar/GameFactories.h"
#include "avatar/PlayerFactory.h"
#include "avatar/VirtualCameraController.h"
#include "avatar/VirtualCameraTiltEffect.h"
#include "core/GameError.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PartPoser.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "loop/GameTags.h"
#include "persistence/GameConfigPrefetch.h"
#include "persistence/GameConfigService.h"
#include "scene/Billboard.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/ChestSceneEntry.h"
#include "scene/ConstructionStages.h"
#include "scene/DropSceneEntriesGroup.h"
#include "scene/EnvironmentSceneEntriesGroup.h"
#include "scene/ExchangeShopSign.h"
#include "scene/FloatingGainTexts.h"
#include "scene/IslandGround.h"
#include "scene/IslandSceneEntry.h"
#include "scene/LoadingScreen.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "scene/SawmillSceneEntry.h"
#include "scene/SceneAnimators.h"
#include "scene/SceneDocument.h"
#include "scene/SceneEntryFactory.h"
#include "scene/SceneLooks.h"
#include "scene/SceneShapes.h"
#include "scene/SceneTemplates.h"
#include "scene/ScrollTexture.h"
#include "scene/TreeSceneEntry.h"
#include "scene/TutorialSceneEntriesGroup.h"
#include "ui/Celebrations.h"
#include "ui/GameUI.h"
#include "world/BuildingKind.h"
#include "world/ResourceKind.h"

namespace GameSceneLoader {
namespace {

using engine::GameObject;
using engine::World;
using SceneDocument::Colour;
using SceneDocument::Float;
using SceneDocument::Int;
using SceneDocument::RequiredInt;
using SceneDocument::Text;
using SceneDocument::Vector2;
using SceneDocument::Vector3;

// What the building part of the document needs while it is read.
struct Context {
    // BuildGameScene fills this struct by position, so a new or moved field has to be matched
    // there.
    World& world;
    // A pugixml node is only a handle into its document, so the document must outlive this
    // context.
    pugi::xml_node scene;
    SceneLooks::Settings looks;
    SceneLooks::LookIndex lookIndex;
    // Null until BuildGameScene has made the camera rig. The billboards of signs and counters take
    // this pointer, so the rig has to come before any entry.
    engine::Camera* camera = nullptr;
    // One controller shared by the animators of all the trees.
    std::shared_ptr<engine::AnimatorController> treeAnimator;
    // Every placed entry as it is built, in scene order, for the groups that file them.
    std::vector<BuildingSceneEntry*> buildingEntries;
    // These lists point at components and do not own them. AddEntries moves both lists into the
    // groups, after which they must not be used.
    std::vector<ResourceSceneEntry*> resourceEntries;
};

// How a counter of a sign looks: the picture of what it counts before the number, on a dark
// backdrop that keeps it readable over grass and sea.
struct CounterLook {
    // Looks are written by position, in the order icon, text, icon tint, plate. {"sign_wood.png"}
    // names only the icon and keeps white text and the brown plate; the padlock counter gives all
    // four.
    const char* icon = "";
    engine::Color text = engine::Color::White();
    engine::Color iconTint = engine::Color::White();
    engine::Color plate{0.12f, 0.09f, 0.06f, 0.72f};
};

constexpr float CounterSize = 0.5f;
// Room for a picture and a four-digit price side by side.
constexpr float SignItemSize = 2.1f;

// Builds two objects: the counter itself, placed at the given point in the parent's space, and a
// label child that carries the text. It does not turn to the camera by itself, so the caller puts
// a Billboard on the counter or on an object above it.
ResourceIndicatorSceneEntry& AddCounter(GameObject& parent, const std::string& name, Vec3 at,
                                        const CounterLook& look) {
    GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& counter = object.AddComponent<ResourceIndicatorSceneEntry>();
    // The label starts empty; only its look is decided here.
    GameObject& label = SceneShapes::AddLabel(object, "Label", "", CounterSize);
    auto* text = label.GetComponent<engine::WorldText>();
    text->Icon = look.icon;
    text->TextColor = look.text;
    text->IconTint = look.iconTint;
    text->PlateColor = look.plate;
    counter.SetText(text);
    // Called once the text is in place. The other entries built here keep the same order: parts
    // first, OnValidate last.
    counter.OnValidate();
    return counter;
}

ProgressIndicatorSceneEntry& AddProgressIndicator(Context& context, GameObject& parent, Vec3 at) {
    World& world = context.world;
    GameObject& object = world.CreateObject("ProgressIndicator", &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& indicator = object.AddComponent<ProgressIndicatorSceneEntry>();
    // The billboard sits on the outer object and the quarter turn on the child below it, so the
    // two rotations do not overwrite each other.
    object.AddComponent<Billboard>().SetCamera(context.camera);
    // The row runs along the items' forward axis; turned a quarter, it runs across the sign.
    GameObject& items = world.CreateObject("Items", &object);
    items.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    ProgressIndicatorSceneEntry::Parts parts;
    // A level not reached yet: a grey padlock with the level it opens at.
    const engine::Color locked{0.78f, 0.78f, 0.8f, 1.0f};
    parts.level =
        &AddCounter(items, "Level", {}, {"padlock.png", locked, locked, {0.1f, 0.1f, 0.12f, 0.72f}});
    parts.wood = &AddCounter(items, "Wood", {}, {"sign_wood.png"});
    parts.coins = &AddCounter(items, "Coins", {}, {"sign_coin.png"});
    // Only these three share the row. The ads label is a child of the outer object instead, so it
    // is neither laid out with them nor given their quarter turn.
    parts.layoutItems = {parts.level, parts.wood, parts.coins};
    parts.ads = &SceneShapes::AddLabel(object, "Ads", "AD", 0.6f, {0.0f, 0.8f, 0.0f});
    auto* ads = parts.ads->GetComponent<engine::WorldText>();
    ads->Icon = "ads.png";
    // The same colour as the default plate of CounterLook, so a change to one should be made to
    // both.
    ads->PlateColor = {0.12f, 0.09f, 0.06f, 0.72f};
    parts.ads->SetActive(false);
    indicator.SetParts(std::move(parts));
    indicator.SetLayout(0.1f, SignItemSize);
    indicator.OnValidate();
    return indicator;
}

// A look child ("InProgressState", "ReadyState"): the parts of the element of that name in the
// named look the building uses, then those of its own element.
GameObject& AddLook(Context& context, GameObject& entry, const char* name, const pugi::xml_node& shared,
                    const pugi::xml_node& own) {
    GameObject& look = context.world.CreateObject(name, &entry);
    // The shared parts go in first and the building's own are added after them; own parts add to a
    // named look and do not replace it.
    SceneLooks::AddParts(look, shared, context.looks);
    SceneLooks::AddParts(look, own, context.looks);
    return look;
}

// The in-progress look: parts as any look has, or <Stage> elements that fill up as it is paid.
GameObject& AddInProgressLook(Context& context, GameObject& entry, const pugi::xml_node& shared,
                              const pugi::xml_node& own, BuildingSceneEntry::Looks& looks) {
    GameObject& look = context.world.CreateObject("InProgressState", &entry);
    std::vector<GameObject*> stages;
    // Both elements are read as one sequence, shared look first. An element absent from the
    // document is a null node in pugixml, and it simply has no children to visit.
    for (const pugi::xml_node& node : {shared, own}) {
        for (const pugi::xml_node& part : node.children()) {
            if (std::string_view(part.name()) == "Stage") {
                // The number runs on across both elements: two stages in the shared look and one
                // in the building's own become Stage0, Stage1 and Stage2.
                GameObject& stage = context.world.CreateObject(fmt::format("Stage{0}", stages.size()), &look);
                SceneLooks::AddParts(stage, part, context.looks);
                // True only for the first stage, because the list is still empty at that moment.
                // The line must therefore stay before the push_back.
                stage.SetActive(stages.empty());
                stages.push_back(&stage);
            } else {
                // Anything that is not a stage hangs directly on the look and shows for as long as
                // the look does.
                SceneLooks::AddPart(look, part, context.looks);
            }
        }
    }
    // The component is added only when there are stages; a look made of plain parts leaves
    // constructionStages as it was.
    if (!stages.empty()) {
        looks.constructionStages = &look.AddComponent<ConstructionStages>();
        looks.constructionStages->SetStages(std::move(stages));
    }
    return look;
}

// Creates the object, its looks and its progress indicator, and files the entry in the context. T
// has to be a BuildingSceneEntry or derive from it. OnValidate is left to the caller, who may
// still have parts to add, such as an island's ground or a sawmill's counter.
template <typename T>
T& AddBuilding(Context& context, GameObject& parent, const pugi::xml_node& node, int kind, std::string name) {
    const int id = RequiredInt(node, "id");
    // The name passed in is only a fallback: a "name" attribute in the document wins.
    GameObject& object = context.world.CreateObject(Text(node, "name", name), &parent);
    object.GetTransform().SetPosition(Vector3(node, "position", {}));
    object.GetTransform().SetEulerAngles({0.0f, Float(node, "rotation", 0.0f), 0.0f});
    auto& entry = object.AddComponent<T>();
    // Null when no named look is found. Its children are then null too, and the building consists
    // of its own parts alone.
    const pugi::xml_node shared = context.lookIndex.Find(node);
    BuildingSceneEntry::Looks looks;
    looks.inProgressState =
        &AddInProgressLook(context, object, shared.child("InProgress"), node.child("InProgress"), looks);
    looks.readyState = &AddLook(context, object, "ReadyState", shared.child("Ready"), node.child("Ready"));
    // Every building starts with its in-progress look showing and the ready one hidden.
    looks.readyState->SetActive(false);
    looks.progressIndicator =
        &AddProgressIndicator(context, object, Vector3(node, "indicator", {0.0f, 2.5f, 0.0f}));
    // Configured only now because the looks are handed over as a whole; a part set in the local
    // variable after this line could be missed by the entry.
    entry.Configure(kind, id, looks);
    context.buildingEntries.push_back(&entry);
    return entry;
}

void AddIsland(Context& context, GameObject& islands, const pugi::xml_node& node) {
    const int id = RequiredInt(node, "id");
    auto& island = AddBuilding<IslandSceneEntry>(
        context, islands, node, static_cast<int>(BuildingKind::Island), fmt::format("Island{0}", id));
    // The island's floor is its base plate: ReadyState/Geometry/Base. It only collides; what it
    // shows is the island's ground, with its shores.
    GameObject& ready = *island.GetLooks().readyState;
    // Placed under the ready look, so the floor that can be walked on is there only while that
    // look is active.
    GameObject& geometry = context.world.CreateObject("Geometry", &ready);
    const Vec2 centre = Vector2(node, "centre", {});
    const Vec2 size = Vector2(node, "size", {6, 6});
    IslandGround::Style style;
    // Taken from the id, so an island is given the same seed each time the scene is built, and
    // islands with different ids get different ones.
    style.seed = static_cast<std::uint32_t>(id);
    // Must be done before the lambda below copies the style: the mesh is built later, when this
    // function has returned and its local variables are gone.
    if (!IslandGround::ParseCliffs(Text(node, "cliffs", ""), style.cliff)) {
        throw GameError(fmt::format(
            "Scene document: <Island id=\"{0}\"> cliffs names a side other than east, north, west or south",
            id));
    }
    // The ground is only drawn: it is meshed when first drawn, once for both looks, and a game
    // that draws nothing never meshes it.
    auto ground = std::make_shared<engine::DeferredMesh>(
        [size, style] { return IslandGround::BuildMesh(size, style); });
    GameObject& base =
        SceneShapes::AddFloor(geometry, "Base", centre, size, 0, 0, {}, false, IslandGround::SurfOutset);
    // Raised by the floor's thickness, so the drawn ground lies at the top of the plate and not at
    // its origin.
    SceneShapes::AddMesh(base, "Ground", ground, engine::Color::White(),
                         {0.0f, SceneShapes::FloorThickness, 0.0f});
    // Closed, it shows the same ground but gives no floor: revealed, that ground rises from the sea.
    GameObject& closed = SceneShapes::AddFloor(*island.GetLooks().inProgressState, "Ground", centre, size, 0,
                                               0, {}, false, IslandGround::SurfOutset, false);
    // The second and last use of the shared mesh, so the pointer is moved instead of copied.
    SceneShapes::AddMesh(closed, "Ground", std::move(ground), engine::Color::White(),
                         {0.0f, SceneShapes::FloorThickness, 0.0f});
    // The sea's height is read from the document because the water entry does not exist yet:
    // AddEntries makes it after all the islands.
    island.SetGround(&closed, centre, size, Float(context.scene.child("Water"), "height", 0.0f));
    island.OnValidate();
}

// An open exchange shop's sign: wood in, coins out, side by side across the view.
void AddExchangeSign(Context& context, BuildingSceneEntry& shop, Vec3 at) {
    // A child of the ready look, so the rate is hidden until the shop is open.
    GameObject& sign = context.world.CreateObject("RateSign", shop.GetLooks().readyState);
    sign.GetTransform().SetLocalPosition(at);
    sign.AddComponent<Billboard>().SetCamera(context.camera);
    // The two counters are placed by hand, at -1.05 and 0.8 on the sign's own x axis, which is
    // 1.85 apart. The billboard is on the sign, so they turn to the camera as one piece.
    ResourceIndicatorSceneEntry& wood = AddCounter(sign, "Wood", {-1.05f, 0.0f, 0.0f}, {"sign_wood.png"});
    ResourceIndicatorSceneEntry& coins = AddCounter(sign, "Coins", {0.8f, 0.0f, 0.0f}, {"sign_coin.png"});
    sign.AddComponent<ExchangeShopSign>(shop, wood, coins);
}

void AddBuildingEntry(Context& context, GameObject& buildings, const pugi::xml_node& node) {
    std::string_view element = node.name();
    if (element == "Sawmill") {
        // The fallback name is built from the id as written, so id="3" gives "Sawmill3".
        // AddBuilding then requires that id as a number.
        auto& sawmill =
            AddBuilding<SawmillSceneEntry>(context, buildings, node, static_cast<int>(BuildingKind::Sawmill),
                                           fmt::format("Sawmill{0}", node.attribute("id").value()));
        GameObject& ready = *sawmill.GetLooks().readyState;
        // Sits on the ready look, so the stock shows only once the sawmill is open.
        ResourceIndicatorSceneEntry& counter =
            AddCounter(ready, "Stock", Vector3(node, "counter", {0.0f, 3.0f, 0.0f}), {"sign_wood.png"});
        counter.Object().AddComponent<Billboard>().SetCamera(context.camera);
        sawmill.SetResourceIndicator(&counter);
        sawmill.OnValidate();
    } else if (element == "Building") {
        // A Sawmill element implies its kind, while a Building element has to state it as a
        // number; a missing one is not given a default.
        const int kind = RequiredInt(node, "kind");
        auto& building = AddBuilding<BuildingSceneEntry>(
            context, buildings, node, kind,
            fmt::format("{0}{1}", EnumToString(static_cast<BuildingKind>(kind)),
                        node.attribute("id").value()));
        // The other kinds get no sign, so a "counter" attribute on them has no effect.
        if (kind == static_cast<int>(BuildingKind::ExchangeShop)) {
            AddExchangeSign(context, building, Vector3(node, "counter", {0.0f, 3.0f, 0.0f}));
        }
        building.OnValidate();
    } else {
        // An unknown element stops the whole scene from being built instead of being skipped, so a
        // misspelt name cannot silently lose a building.
        throw GameError(fmt::format("Scene document: <{0}> is not a building", element));
    }
}

// A tree drawn with plain shapes: a trunk, then crowns that stack up and narrow.
TreeSceneEntry::Parts AddTreeShapes(GameObject& object, const pugi::xml_node& node) {
    TreeSceneEntry::Parts parts;
    const int grades = Int(node, "grades", 4);
    const engine::Color leaves = Colour(node, "color", {0.2f, 0.6f, 0.25f, 1.0f});
    // With the default of 4 grades, the trunk stands at height 0 and the crowns at 1.05, 1.6 and
    // 2.15, with radii of 0.75, 0.6 and 0.45. The radius shrinks by 0.15 a step and reaches zero
    // at i = 6, so the formula suits at most six grades.
    for (int i = 0; i < grades; ++i) {
        engine::Mesh mesh = i == 0 ? engine::MeshPrimitives::Cylinder(0.2f, 1.0f)
                                   : engine::MeshPrimitives::Cone(0.9f - 0.15f * static_cast<float>(i), 1.0f);
        engine::Color colour = i == 0 ? engine::Color{0.45f, 0.3f, 0.15f, 1.0f} : leaves;
        parts.grades.push_back(
            &SceneShapes::AddMesh(object, fmt::format("Grade{0}", i), std::move(mesh), colour,
                                  {0.0f, i == 0 ? 0.0f : 0.5f + 0.55f * static_cast<float>(i), 0.0f}));
    }
    parts.minCollidableGrade = Int(node, "minCollidableGrade", 0);
    return parts;
}

// A tree of a named look: its <Stump> always shows (what is left of an emptied tree), each
// <Grade> is one stage, turned as a whole by the tree's "rotation".
TreeSceneEntry::Parts AddTreeLook(Context& context, GameObject& object, const pugi::xml_node& node,
                                  const pugi::xml_node& look) {
    // The rotation goes on this child and not on the tree's object, so the collider and the drop
    // pivot keep their own directions.
    GameObject& turned = context.world.CreateObject("Look", &object);
    turned.GetTransform().SetLocalEulerAngles(SceneLooks::EulerAngles(node, "rotation"));
    GameObject& stump = context.world.CreateObject("Stump", &turned);
    // The stump is left out of parts.grades, so it does not count as a stage and is not handed to
    // the tree as one.
    SceneLooks::AddParts(stump, look.child("Stump"), context.looks);
    TreeSceneEntry::Parts parts;
    for (const pugi::xml_node& grade : look.children("Grade")) {
        GameObject& stage = context.world.CreateObject(fmt::format("Grade{0}", parts.grades.size()), &turned);
        SceneLooks::AddParts(stage, grade, context.looks);
        parts.grades.push_back(&stage);
    }
    // The tree's own attribute is used if present, then that of the look, then 0.
    parts.minCollidableGrade = Int(node, "minCollidableGrade", Int(look, "minCollidableGrade", 0));
    return parts;
}

void AddTree(Context& context, GameObject& resources, const pugi::xml_node& node) {
    World& world = context.world;
    const int id = RequiredInt(node, "id");
    GameObject& object = world.CreateObject(fmt::format("Tree{0}", id), &resources);
    object.GetTransform().SetPosition(Vector3(node, "position", {}));
    auto& tree = object.AddComponent<TreeSceneEntry>();
    // Filed before the tree is finished, which is fine because the list is read only after all the
    // resources have been built.
    context.resourceEntries.push_back(&tree);
    tree.SetKind(static_cast<int>(ResourceKind::Tree));
    tree.SetId(id);
    object.AddComponent<engine::Animator>(context.treeAnimator);
    object.AddComponent<engine::PartPoser>();
    object.AddComponent<engine::BoxCollider>(Vec3{0.0f, 1.0f, 0.0f}, Vec3{0.8f, 2.0f, 0.8f});

    const pugi::xml_node look = context.lookIndex.Find(node);
    TreeSceneEntry::Parts parts =
        look ? AddTreeLook(context, object, node, look) : AddTreeShapes(object, node);
    // Valid values run from 0 to grades - 1, so 0 to 3 for a tree of four grades. A tree with no
    // grades at all fails for any value, which also catches a named look without Grade elements.
    const int grades = static_cast<int>(parts.grades.size());
    if (parts.minCollidableGrade < 0 || parts.minCollidableGrade >= grades) {
        throw GameError(fmt::format(
            "Scene document: <Tree id=\"{0}\"> minCollidableGrade is not one of its {1} grades", id, grades));
    }
    // Stands one unit above the tree's origin, directly under the tree's object and outside the
    // turned look.
    world.CreateObject("DropPivot", &object).GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    tree.SetParts(std::move(parts));
    tree.OnValidate();
}

void AddChest(Context& context, GameObject& resources, const pugi::xml_node& node) {
    const int id = RequiredInt(node, "id");
    GameObject& object = context.world.CreateObject(fmt::format("Chest{0}", id), &resources);
    object.GetTransform().SetPosition(Vector3(node, "position", {}));
    auto& chest = object.AddComponent<ChestSceneEntry>();
    context.resourceEntries.push_back(&chest);
    // The kind is fixed by the element, so the document cannot choose another one for a chest.
    chest.SetKind(static_cast<int>(ResourceKind::ChestWood));
    chest.SetId(id);
    // Only a named look is turned by the "rotation" attribute.
    if (const pugi::xml_node look = context.lookIndex.Find(node)) {
        GameObject& turned = context.world.CreateObject("Look", &object);
        turned.GetTransform().SetLocalEulerAngles(SceneLooks::EulerAngles(node, "rotation"));
        SceneLooks::AddParts(turned, look, context.looks);
    } else {
        SceneShapes::AddMesh(object, "Model", engine::MeshPrimitives::Box({0.8f, 0.6f, 0.6f}),
                             Colour(node, "color", {0.55f, 0.35f, 0.1f, 1.0f}), {0.0f, 0.3f, 0.0f});
    }
    chest.OnValidate();
}

// Makes two planes of the same size at the same height, one per look, and gives both to the entry.
// They lie in the same place, so only one should be active at a time.
WaterSceneEntry& AddWater(Context& context, GameObject& parent, const pugi::xml_node& node) {
    World& world = context.world;
    GameObject& object = world.CreateObject("Water", &parent);
    object.GetTransform().SetPosition({0.0f, Float(node, "height", -1.6f), 0.0f});
    auto& water = object.AddComponent<WaterSceneEntry>();
    const float size = Float(node, "size", 200.0f);
    GameObject& low =
        SceneShapes::AddMesh(object, "LowQualityWater", engine::MeshPrimitives::Plane(size, size),
                             Colour(node, "lowColor", {0.15f, 0.45f, 0.7f, 1.0f}));
    GameObject& high =
        SceneShapes::AddMesh(object, "DefaultQualityWater", engine::MeshPrimitives::Plane(size, size),
                             Colour(node, "color", {0.2f, 0.55f, 0.8f, 1.0f}));
    // The cheap look is plain or calm by the quality; calm, it shows the same drifting ripples.
    engine::Material& plain = *low.GetComponent<engine::MeshRenderer>()->SharedMaterial();
    // The materials are changed in place and end up with different shaders, which relies on each
    // plane having a material of its own.
    plain.shaderName = engine::Shaders::PlainWater;
    engine::Material& sea = *high.GetComponent<engine::MeshRenderer>()->SharedMaterial();
    sea.shaderName = engine::Shaders::Water;
    sea.mainTexture = plain.mainTexture = Text(node, "texture", "Water.png");
    // Each look scrolls its own renderer, so the ripples drift whichever of the two is active.
    for (GameObject* look : {&low, &high}) {
        look->AddComponent<ScrollTexture>().Configure(look->GetComponent<engine::MeshRenderer>(),
                                                      Vector2(node, "scroll", {0.02f, 0.01f}));
    }
    // The quality settings pick one at the start; until then the default look shows.
    low.SetActive(false);
    water.SetLooks(&low, &high);
    water.OnValidate();
    return water;
}

LightSceneEntry& AddLight(Context& context, GameObject& parent, const pugi::xml_node& node) {
    GameObject& object = context.world.CreateObject("Light", &parent);
    object.GetTransform().SetEulerAngles(Vector3(node, "rotation", {50.0f, -30.0f, 0.0f}));
    auto& light = object.AddComponent<engine::Light>();
    light.Intensity = Float(node, "intensity", 1.0f);
    auto& entry = object.AddComponent<LightSceneEntry>();
    entry.SetLight(&light);
    entry.OnValidate();
    return entry;
}

// Builds the camera in layers on one object: the controller drives the camera, and the tilt effect
// works through the controller.
engine::Camera& AddCameraRig(World& world, const pugi::xml_node& node) {
    GameObject& rig = world.CreateObject("VirtualCamera");
    rig.SetTag("VirtualCamera");
    rig.GetTransform().SetPosition(Vector3(node, "position", {0.0f, 9.0f, -8.0f}));
    rig.GetTransform().SetEulerAngles(Vector3(node, "rotation", {50.0f, 0.0f, 0.0f}));
    auto& camera = rig.AddComponent<engine::Camera>();
    camera.FieldOfView = Float(node, "fieldOfView", 50.0f);
    auto& controller = rig.AddComponent<VirtualCameraController>();
    controller.SetCamera(&camera);
    controller.SetLerpSpeed(Float(node, "lerpSpeed", VirtualCameraController::DefaultLerpSpeed));
    // The targets start at the rig's own pose, so the controller has nowhere to move until
    // something gives it another target. They have to be read after the position and rotation are
    // set above.
    controller.TargetPosition = rig.GetTransform().Position();
    controller.TargetRotation = rig.GetTransform().Rotation();
    auto& tilt = rig.AddComponent<VirtualCameraTiltEffect>();
    tilt.SetVirtualCamera(&controller);
    tilt.SetPower(Float(node, "tiltPower", 1.5f));
    tilt.SetSpeed(Float(node, "tiltSpeed", 1.0f));
    tilt.SetSleepTimeout(Float(node, "tiltSleep", 3.0f));
    return camera;
}

void AddSoundPlayer(World& world, const pugi::xml_node& node) {
    auto factory = std::make_shared<AudioFactory>();
    for (const pugi::xml_node& clip : node.children("Clip")) {
        std::string name = Text(clip, "name", "");
        const std::string file = Text(clip, "file", "");
        // A clip without a file is registered with just its name and length, so looking it up by
        // name still finds a clip.
        if (file.empty()) {
            factory->AddClip(
                std::make_shared<engine::AudioClip>(std::move(name), Float(clip, "length", 0.0f)));
            continue;
        }
        // Any value other than "music", a misspelt one included, puts the clip on the effects bus.
        const engine::AudioBus bus =
            Text(clip, "bus", "effects") == "music" ? engine::AudioBus::Music : engine::AudioBus::Effects;
        // A clip that yields nothing is left out, and the scene is built without it.
        if (auto loaded = LoadSoundClip(world, std::move(name), file, bus)) {
            factory->AddClip(std::move(loaded));
        }
    }
    // Looked up once now, so that no sound's first playing fills the cache in the middle of a frame.
    for (const auto& clip : factory->Clips()) {
        // The result is dropped on purpose; the call is made for the lookup it leaves behind.
        factory->GetClip(clip->Name());
    }
    GameObject& object = world.CreateObject("AudioManager");
    object.SetTag("AudioManager");
    // The factory is handed over complete; nothing here can add clips to it after this line.
    object.AddComponent<AudioManager>(std::move(factory),
                                      Int(node, "poolSize", AudioManager::DefaultPoolSize));
}

void AddFactories(Context& context, const pugi::xml_node& templates) {
    World& world = context.world;
    GameObject& object = world.CreateObject("Factories");
    // GameContext finds this object by its tag, not by its name.
    object.SetTag(std::string(GameTags::Factories));
    auto& players = object.AddComponent<PlayerFactory>();
    // The avatar is built once, as a prototype that the factory keeps a pointer to.
    players.SetPlayerPrototype(
        &SceneTemplates::BuildAvatarTemplate(world, templates.child("Avatar"), context.looks));
    object.AddComponent<GameFactories>().SetPlayerFactory(&players);
}

void AddEntries(Context& context, GameObject& groups, const pugi::xml_node& scene,
                const pugi::xml_node& templates) {
    World& world = context.world;
    GameObject& islands = world.CreateObject("[Islands]", &groups);
    // Other children of Islands are passed over, whereas an unknown element among the buildings or
    // resources below is an error. A missing section is a null node and yields no entries.
    for (const pugi::xml_node& island : scene.child("Islands").children("Island")) {
        AddIsland(context, islands, island);
    }
    GameObject& buildings = world.CreateObject("[Buildings]", &groups);
    for (const pugi::xml_node& building : scene.child("Buildings").children()) {
        AddBuildingEntry(context, buildings, building);
    }
    GameObject& resources = world.CreateObject("[Resources]", &groups);
    for (const pugi::xml_node& resource : scene.child("Resources").children()) {
        std::string_view element = resource.name();
        if (element == "Tree") {
            AddTree(context, resources, resource);
        } else if (element == "Chest") {
            AddChest(context, resources, resource);
        } else {
            throw GameError(fmt::format("Scene document: <{0}> is not a resource", element));
        }
    }

    // Drops and tutorial entries have separate pools but share the one factory and its prototypes.
    GameObject& pools = world.CreateObject("[Pools]", &groups);
    auto& dropPool = world.CreateObject("DropPool", &pools).AddComponent<SceneEntryMultiPool>();
    auto& tutorialPool = world.CreateObject("TutorialPool", &pools).AddComponent<SceneEntryMultiPool>();
    auto& factory = groups.AddComponent<SceneEntryFactory>();
    // Set before the groups below are given the factory, so they never see it without prototypes.
    factory.SetPrototypes(SceneTemplates::BuildEntryTemplates(world, templates, context.looks));

    // Moves the collected list out of the context, so this has to come after every building and
    // island has been added; an entry added later would belong to no group.
    groups.AddComponent<BuildingSceneEntriesGroup>().ValidateWithEntries(std::move(context.buildingEntries));
    groups.AddComponent<ResourceSceneEntriesGroup>().ValidateWithEntries(std::move(context.resourceEntries));
    auto& drop = groups.AddComponent<DropSceneEntriesGroup>();
    drop.Configure(&factory, &dropPool);
    drop.OnValidate();
    auto& tutorial = groups.AddComponent<TutorialSceneEntriesGroup>();
    tutorial.Configure(&factory, &tutorialPool);
    tutorial.OnValidate();
    auto& environment = groups.AddComponent<EnvironmentSceneEntriesGroup>();
    // C++ does not fix the order in which arguments are evaluated, so nothing may depend on
    // whether the water or the light is created first.
    environment.Configure(&AddWater(context, groups, scene.child("Water")),
                          &AddLight(context, groups, scene.child("Light")));
    environment.OnValidate();
}

} // namespace

std::filesystem::path DefaultDocumentPath(World& world) {
    return world.Get<engine::Platform>().ContentDirectory() / SceneDocument::FileName;
}

void BuildGameScene(World& world, const pugi::xml_node& scene) {
    const pugi::xml_node templates = scene.child("Templates");
    // The two nulls are the camera and the tree animator, filled in just below. Without a
    // "voxelSize" attribute a voxel measures 1/16, or 0.0625.
    Context context{world,
                    scene,
                    {Text(scene, "atlas", "Atlas.png"), Float(scene, "voxelSize", 1.0f / 16.0f)},
                    SceneLooks::LookIndex(scene),
                    nullptr,
                    nullptr,
                    {},
                    {}};
    // Has to be made before the entries, since each tree's animator is created with it.
    context.treeAnimator = SceneAnimators::Tree(Float(scene.child("Resources"), "shakeLength", 0.3f));

    // Comes before the entries because their billboards take the camera's address.
    context.camera = &AddCameraRig(world, scene.child("Camera"));
    AddSoundPlayer(world, scene.child("SoundPlayer"));
    const pugi::xml_node ui = scene.child("UI");
    // The size defaults to 1280 by 720 when the document gives none.
    CreateGameUI(world, {Float(ui, "width", 1280.0f), Float(ui, "height", 720.0f)});
    AddFactories(context, templates);

    // The entries are authored under an inactive object and come to life together, as a loaded
    // scene does: every setting is in place before any creation step runs.
    GameObject& groups = world.CreateObject("SceneEntriesGroup");
    groups.SetActive(false);
    AddEntries(context, groups, scene, templates);
    // Nothing may be added to the entries' setup after this point on the assumption that they are
    // still inactive.
    groups.SetActive(true);

    // Created after the factories and the entries, because the context looks up what the scene
    // offers and does not build it.
    world.CreateObject("GameContext").AddComponent<GameContext>();
    world.CreateObject("FloatingGainTexts").AddComponent<FloatingGainTexts>();
    world.CreateObject("Celebrations").AddComponent<Celebrations>();
}

void RegisterScenes(World& world, std::filesystem::path documentPath) {
    // The path is captured by value because the builder runs later, when the argument is gone.
    // Each time the scene is built the document is read again, so changes to it show at the next
    // load. The prefetch started here is the one GameContext passes to its config service.
    world.RegisterScene(GameSceneName, [documentPath](World& w) {
        // The world document is read while the scene is built; the game loads it when it starts.
        w.Get<GameConfigPrefetch>().StartReading(GameConfigService(w.Get<engine::Platform>()).DocumentPath());
        // Must stay alive until BuildGameScene returns, as the nodes passed around during the
        // build all point into it.
        pugi::xml_document document = SceneDocument::Load(documentPath);
        BuildGameScene(w, document.child("Scene"));
    });
    world.RegisterScene(LoadingSceneName, [](World& w) {
        // Paced like the game: left to itself the loading screen would spin a frame a millisecond.
        w.SetTargetFrameRate(GameContext::FrameRate);
        GameObject& screen = w.CreateObject("LoadingScreen");
        screen.AddComponent<engine::Camera>();
        // The canvas is an object of its own, separate from the one that carries the camera.
        BuildLoadingScreen(w.CreateObject("LoadingCanvas"));
    });
}

void RegisterScenes(World& world) {
    // The default path is worked out once, at registration, and not each time the scene is built.
    RegisterScenes(world, DefaultDocumentPath(world));
}

} // namespace GameSceneLoader
