/*
 * Builds the prototype objects for drops, the tutorial arrow and path, and the avatar from XML
 * nodes. Each builder creates an asset root, adds its components, and takes its look either from
 * the node's parts or, where it has none, from simple meshes. References between the pieces are
 * set before OnValidate is called. A drop tag that is unknown or has no template, or a modelled
 * avatar that lacks a tool, ends the build with a GameError.
 */
#include "scene/SceneTemplates.h"

#include <string>

#include <fmt/format.h>

#include "avatar/AnimatorCallbacksController.h"
#include "avatar/PlayerController.h"
#include "core/GameError.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PartPoser.h"
#include "engine/physics/CharacterBody.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/scene/World.h"
#include "loop/GameTags.h"
#include "scene/DropIdleMotion.h"
#include "scene/DropSceneEntry.h"
#include "scene/SceneAnimators.h"
#include "scene/SceneDocument.h"
#include "scene/SceneShapes.h"
#include "scene/TutorialArrowSceneEntry.h"
#include "scene/TutorialPathSceneEntry.h"

namespace SceneTemplates {
namespace {

using SceneDocument::Colour;
using SceneDocument::Float;
using SceneDocument::Int;
using SceneDocument::Vector3;

// The tool objects in the order of the dig tool kinds.
constexpr const char* ToolNames[] = {"WoodAxe", "GoldenAxe", "LongAxe"};

// The caller has already matched the tag against the known drops, so the asset's name and tag are
// one of those.
const engine::GameObject* BuildDrop(engine::World& world, const pugi::xml_node& drop,
                                    const SceneLooks::Settings& looks) {
    std::string tag = SceneDocument::Text(drop, "tag", "");
    engine::GameObject& root = world.CreateAsset(tag);
    // The pool that takes the entry back is found by this tag.
    root.SetTag(tag);
    root.AddComponent<DropSceneEntry>();
    auto& motion = root.AddComponent<DropIdleMotion>();
    // Both default to 0 when the element leaves them out.
    motion.SpinSpeed = Float(drop, "spin", 0.0f);
    motion.SparkleInterval = Float(drop, "sparkle", 0.0f);
    if (SceneLooks::HasParts(drop)) {
        SceneLooks::AddParts(root, drop, looks);
        return &root;
    }
    // A drop without parts gets a single box, with its size and colour read from the element where
    // given.
    SceneShapes::AddMesh(root, "Model",
                         engine::MeshPrimitives::Box(Vector3(drop, "size", {0.4f, 0.25f, 0.25f})),
                         Colour(drop, "color", {0.6f, 0.4f, 0.2f, 1.0f}));
    return &root;
}

// Both branches hang an "Arrow" child under the root and hand it to the entry; the root itself is
// never turned, so only the child carries the cone's rotation.
const engine::GameObject* BuildArrow(engine::World& world, const pugi::xml_node& node,
                                     const SceneLooks::Settings& looks) {
    engine::GameObject& root = world.CreateAsset("TutorialArrow");
    auto& entry = root.AddComponent<TutorialArrowSceneEntry>();
    if (SceneLooks::HasParts(node)) {
        // The arrow's node is where its tip is; the model stands on it.
        engine::GameObject& arrow = world.CreateObject("Arrow", &root);
        SceneLooks::AddParts(arrow, node, looks);
        // The child is set before OnValidate, so the entry already holds its arrow when it
        // validates.
        entry.SetArrow(&arrow);
        entry.OnValidate();
        return &root;
    }
    engine::GameObject& arrow = SceneShapes::AddMesh(root, "Arrow", engine::MeshPrimitives::Cone(0.35f, 0.8f),
                                                     Colour(node, "color", {1.0f, 0.85f, 0.1f, 1.0f}));
    // The cone's tip points down at the target.
    arrow.GetTransform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    entry.SetArrow(&arrow);
    entry.OnValidate();
    return &root;
}

const engine::GameObject* BuildPath(engine::World& world) {
    engine::GameObject& root = world.CreateAsset("TutorialPath");
    root.AddComponent<TutorialPathSceneEntry>().OnValidate();
    return &root;
}

// The avatar of a document without models: a cylinder with a row of boxes for logs and a stick
// per tool.
engine::GameObject& AddShapeBody(engine::GameObject& root, const pugi::xml_node& avatar,
                                 const engine::CharacterBody& body) {
    // The cylinder takes its height from the body, so body.Height has to be read from the document
    // before this call.
    return SceneShapes::AddMesh(root, "Model", engine::MeshPrimitives::Cylinder(0.3f, body.Height),
                                Colour(avatar, "color", {0.2f, 0.5f, 0.9f, 1.0f}));
}

// Fills the same two lists as FindModelledGear, in the same order, so the controller gets equal
// parts from either kind of avatar.
void AddShapeGear(engine::GameObject& root, const pugi::xml_node& avatar, PlayerController::Parts& parts) {
    engine::World& world = root.GetWorld();
    engine::GameObject& backpack = world.CreateObject("Backpack", &root);
    const int logs = Int(avatar, "logs", 5);
    for (int j = 0; j < logs; ++j) {
        // The logs stack upwards behind the body, 0.16 apart for boxes 0.15 high, which leaves a
        // thin gap. With the default five, the heights run from 0.6 to 1.24.
        engine::GameObject& log = SceneShapes::AddMesh(
            backpack, fmt::format("Log{0}", j), engine::MeshPrimitives::Box({0.5f, 0.15f, 0.15f}),
            {0.55f, 0.35f, 0.15f, 1.0f}, {0.0f, 0.6f + 0.16f * static_cast<float>(j), -0.35f});
        // Logs start hidden; the list keeps them from the bottom up.
        log.SetActive(false);
        parts.backpackLogs.push_back(&log);
    }
    engine::GameObject& tools = world.CreateObject("Tools", &root);
    // The position in this array becomes the index in digTools, so it has to follow ToolNames.
    const std::pair<const char*, engine::Color> toolLooks[] = {{ToolNames[0], {0.5f, 0.5f, 0.5f, 1.0f}},
                                                               {ToolNames[1], {1.0f, 0.8f, 0.1f, 1.0f}},
                                                               {ToolNames[2], {0.3f, 0.3f, 0.35f, 1.0f}}};
    for (const auto& [name, colour] : toolLooks) {
        engine::GameObject& tool = SceneShapes::AddMesh(
            tools, name, engine::MeshPrimitives::Box({0.1f, 0.7f, 0.1f}), colour, {0.4f, 0.9f, 0.2f});
        // The list is empty only for the first tool, so WoodAxe starts active and the other two
        // hidden. The push has to come after this test.
        tool.SetActive(parts.digTools.empty());
        parts.digTools.push_back(&tool);
    }
}

// The logs and tools among the modelled parts, by name: logs start hidden, the wood axe shows.
void FindModelledGear(engine::GameObject& model, PlayerController::Parts& parts) {
    // Counts up until a name is missing, so the numbering must start at 0 and have no gaps: with
    // Log0, Log1 and Log3, only the first two are collected, and Log3 is not hidden here. A model
    // without logs is accepted.
    for (int j = 0;; ++j) {
        engine::GameObject* log = SceneLooks::FindInSubtree(model, fmt::format("Log{0}", j));
        if (!log) {
            break;
        }
        log->SetActive(false);
        parts.backpackLogs.push_back(log);
    }
    for (const char* name : ToolNames) {
        engine::GameObject* tool = SceneLooks::FindInSubtree(model, name);
        if (!tool) {
            // A missing tool is an error, unlike a missing log, because skipping it would shift
            // the later tools to wrong indices in digTools.
            throw GameError(fmt::format("Scene document: <Avatar> has no part named {0}", name));
        }
        tool->SetActive(parts.digTools.empty());
        parts.digTools.push_back(tool);
    }
}

} // namespace

SceneEntryFactory::Prototypes BuildEntryTemplates(engine::World& world, const pugi::xml_node& templates,
                                                  const SceneLooks::Settings& looks) {
    SceneEntryFactory::Prototypes prototypes;
    // Pairs each tag with the address of its field in `prototypes`, so one loop can fill the
    // fields and another can check them. A new kind of drop needs a row here as well as a field.
    const std::pair<std::string_view, const engine::GameObject**> drops[] = {
        {GameTags::DropWood, &prototypes.dropWood},
        {GameTags::DropWoodPack, &prototypes.dropWoodPack},
        {GameTags::DropCoin, &prototypes.dropCoin},
        {GameTags::DropChest, &prototypes.dropChest},
        {GameTags::DropGoldenAxe, &prototypes.dropGoldenAxe},
        {GameTags::DropLongAxe, &prototypes.dropLongAxe},
    };
    // Templates may come in any order. If a tag appears twice, the later element's drop replaces
    // the earlier one in the slot.
    for (const pugi::xml_node& drop : templates.children("Drop")) {
        std::string_view tag = drop.attribute("tag").value();
        bool known = false;
        for (const auto& [dropTag, slot] : drops) {
            if (dropTag == tag) {
                *slot = BuildDrop(world, drop, looks);
                known = true;
            }
        }
        if (!known) {
            throw GameError(fmt::format("Scene document: <Drop> tag=\"{0}\" is not a drop tag", tag));
        }
    }
    // Runs after the whole list is read, since only then is an empty slot certain to mean a
    // missing template.
    for (const auto& [dropTag, slot] : drops) {
        if (!*slot) {
            throw GameError(fmt::format("Scene document: no <Drop> template for {0}", dropTag));
        }
    }
    prototypes.tutorialArrow = BuildArrow(world, templates.child("TutorialArrow"), looks);
    prototypes.tutorialPath = BuildPath(world);
    return prototypes;
}

// The order matters here: the body's size comes first because the shape body and the pivot use it,
// then the model with its animator, then the gear, and last the controller, which needs them all.
const engine::GameObject& BuildAvatarTemplate(engine::World& world, const pugi::xml_node& avatar,
                                              const SceneLooks::Settings& looks) {
    engine::GameObject& root = world.CreateAsset("Player");
    root.SetTag(std::string(GameTags::Player));
    auto& body = root.AddComponent<engine::CharacterBody>();
    body.Radius = Float(avatar, "radius", 0.3f);
    body.Height = Float(avatar, "height", 1.6f);
    // Half the height puts the centre above the root's origin, which leaves the origin at the
    // feet: a height of 1.6 gives 0.8.
    body.Center = {0.0f, body.Height * 0.5f, 0.0f};
    auto& controller = root.AddComponent<PlayerController>();

    const bool modelled = SceneLooks::HasParts(avatar);
    // Either way the object is a child named "Model" and carries the animator, so the code below
    // need not tell the two apart.
    engine::GameObject& model =
        modelled ? world.CreateObject("Model", &root) : AddShapeBody(root, avatar, body);
    auto& animator =
        model.AddComponent<engine::Animator>(SceneAnimators::Avatar(Float(avatar, "digClipLength", 0.5f)));
    model.AddComponent<engine::PartPoser>();
    auto& callbacks = model.AddComponent<AnimatorCallbacksController>();
    callbacks.SetAnimator(&animator);

    PlayerController::Parts parts;
    parts.character = &body;
    parts.animator = &animator;
    parts.animatorCallbacks = &callbacks;
    parts.centerPivot = &world.CreateObject("CenterPivot", &root);
    // The pivot sits at the body's centre, not at its feet.
    parts.centerPivot->GetTransform().SetLocalPosition(body.Center);
    if (modelled) {
        // The parts must be in place before FindModelledGear searches the model for them by name.
        SceneLooks::AddParts(model, avatar, looks);
        FindModelledGear(model, parts);
    } else {
        AddShapeGear(root, avatar, parts);
    }
    // `parts` is moved from here and must not be used afterwards. The controller validates only
    // once it has them.
    controller.SetParts(std::move(parts));
    controller.OnValidate();
    return root;
}

} // namespace SceneTemplates
