/*
 * Turns the part elements of a scene document into game objects. AddParts hands each child element
 * to AddPart, which picks the builder by element name; a Part calls AddParts for its own children,
 * so nested elements become nested objects. LookIndex sorts the named looks once, and Find then
 * gets an entry's look by binary search, as a node whose children are such parts. Unknown
 * elements, models without a file and unknown look names throw GameError.
 */
#include "scene/SceneLooks.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/GameError.h"
#include "engine/render/VoxelModel.h"
#include "engine/scene/World.h"
#include "scene/SceneDocument.h"
#include "scene/SceneShapes.h"

namespace SceneLooks {
namespace {

using SceneDocument::Text;
using SceneDocument::Vector2;
using SceneDocument::Vector3;

// One factor or three.
Vec3 Scale(const pugi::xml_node& node) {
    // A separator in the text tells three factors from one: "2" gives {2, 2, 2}, while "1 2 1" is
    // read as a vector. A missing attribute reads as empty text and takes the first branch, with
    // its default of 1.
    const std::string_view text = node.attribute("scale").value();
    if (text.find_first_of(" \t,") == std::string_view::npos) {
        const float factor = SceneDocument::Float(node, "scale", 1.0f);
        return {factor, factor, factor};
    }
    return Vector3(node, "scale", {1, 1, 1});
}

// The file name without its extension, as std::filesystem's stem() has it, without building a path:
// a big world names many thousands of models this way.
std::string_view FileStem(std::string_view file) {
    // "trees/oak.v2.vox" gives "oak.v2", as only the last dot counts, and ".hidden" stays whole
    // because its only dot comes first. The result is a view into `file` and must not outlive that
    // text.
    const std::size_t slash = file.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    if (name == "." || name == "..") {
        return name;
    }
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

void PlaceNode(engine::GameObject& object, const pugi::xml_node& node) {
    // Position and angles are local, so a nested part moves and turns with the Part that holds it.
    object.GetTransform().SetLocalPosition(Vector3(node, "at", {}));
    object.GetTransform().SetLocalEulerAngles(EulerAngles(node, "rotation"));
}

void AddModel(engine::GameObject& parent, const pugi::xml_node& node, const Settings& settings) {
    const std::string file = Text(node, "file", "");
    if (file.empty()) {
        throw GameError("Scene document: <Model> needs file");
    }
    // A name attribute that is present wins even when it is empty; the file's stem serves only
    // when there is none.
    const std::string name = node.attribute("name") ? Text(node, "name", "") : std::string(FileStem(file));
    engine::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    PlaceNode(object, node);
    // At the default voxel size of 1/16, a scale of 2 makes a voxel 0.125 metres wide.
    object.GetTransform().SetLocalScale(Scale(node) * settings.voxelSize);
    object.AddComponent<engine::VoxelModel>(file);
}

void AddGroup(engine::GameObject& parent, const pugi::xml_node& node, const Settings& settings) {
    engine::GameObject& object = parent.GetWorld().CreateObject(Text(node, "name", "Part"), &parent);
    PlaceNode(object, node);
    // The voxel size is left out here. Each Model below applies it itself, and scales multiply
    // down the tree, so a second use would shrink the models again.
    object.GetTransform().SetLocalScale(Scale(node));
    AddParts(object, node, settings);
}

void AddBlock(engine::GameObject& parent, const pugi::xml_node& node, const std::string& name,
              const Settings& settings) {
    const Vec2 tile = Vector2(node, "tile", {0.0f, 0.0f});
    SceneShapes::BlockSettings block;
    block.at = Vector3(node, "at", {});
    block.size = Vector3(node, "size", {1, 1, 1});
    block.scale = Vector3(node, "scale", {1, 1, 1});
    // The tile is read as two floats and the cast drops the fraction: 2.9 becomes 2.
    block.tileX = static_cast<int>(tile.x);
    block.tileY = static_cast<int>(tile.y);
    block.atlas = settings.atlas;
    block.collider = SceneDocument::Bool(node, "collider", false);
    SceneShapes::AddBlock(parent, name, block);
}

void AddFloor(engine::GameObject& parent, const pugi::xml_node& node, const std::string& name,
              const Settings& settings) {
    const Vec2 tile = Vector2(node, "tile", {0.0f, 0.0f});
    // "centre" is a place in the world, on the ground plane, while the "at" of the other parts is
    // relative to the parent; SceneShapes::AddFloor does the conversion.
    SceneShapes::AddFloor(parent, name, Vector2(node, "centre", {}), Vector2(node, "size", {1, 1}),
                          static_cast<int>(tile.x), static_cast<int>(tile.y), settings.atlas,
                          SceneDocument::Bool(node, "visible", true));
}

} // namespace

void AddPart(engine::GameObject& parent, const pugi::xml_node& part, const Settings& settings) {
    const std::string_view element = part.name();
    // Blocks and floors are named by their place among the parent's children.
    auto name = [&] {
        // The children are counted before the new one is added: under an empty parent a Block
        // becomes "Block0" and a Floor after it "Floor1". Models and Parts count too, so the order
        // of elements decides the names.
        return std::string(element) + std::to_string(parent.Children().size());
    };
    if (element == "Model") {
        AddModel(parent, part, settings);
    } else if (element == "Part") {
        AddGroup(parent, part, settings);
    } else if (element == "Block") {
        AddBlock(parent, part, name(), settings);
    } else if (element == "Floor") {
        AddFloor(parent, part, name(), settings);
    } else {
        throw GameError(fmt::format("Scene document: <{0}> is not a part of a look", element));
    }
}

void AddParts(engine::GameObject& parent, const pugi::xml_node& node, const Settings& settings) {
    for (const pugi::xml_node& part : node.children()) {
        // Text and comment nodes carry no element name, and AddPart would throw for them.
        if (part.type() == pugi::node_element) {
            AddPart(parent, part, settings);
        }
    }
}

bool HasParts(const pugi::xml_node& node) {
    for (const pugi::xml_node& part : node.children()) {
        const std::string_view element = part.name();
        // These names must stay in step with the ones AddPart accepts. Only direct children are
        // tested.
        if (element == "Model" || element == "Part" || element == "Block" || element == "Floor") {
            return true;
        }
    }
    return false;
}

LookIndex::LookIndex(const pugi::xml_node& scene) {
    for (const pugi::xml_node& look : scene.child("Looks").children("Look")) {
        // The name is a view into the document's own text, so the document must outlive the index.
        // The size before the push is the look's place in the document: 0 for the first.
        _byName.push_back({look.attribute("name").value(), _byName.size(), look});
    }
    // std::sort may reorder equal items, so looks that share a name are put in document order; the
    // binary search in Find then lands on the earliest.
    std::sort(_byName.begin(), _byName.end(), [](const Named& a, const Named& b) {
        return a.name != b.name ? a.name < b.name : a.order < b.order;
    });
}

pugi::xml_node LookIndex::Find(const pugi::xml_node& entry) const {
    const std::string_view name = entry.attribute("look").value();
    if (name.empty()) {
        return {};
    }
    auto first =
        std::lower_bound(_byName.begin(), _byName.end(), name,
                         [](const Named& named, std::string_view wanted) { return named.name < wanted; });
    if (first != _byName.end() && first->name == name) {
        return first->look;
    }
    throw GameError(
        fmt::format("Scene document: <{0}> look=\"{1}\" is not one of the <Looks>", entry.name(), name));
}

Vec3 EulerAngles(const pugi::xml_node& node, const char* name, Vec3 fallback) {
    const std::string_view text = node.attribute(name).value();
    if (text.empty()) {
        return fallback;
    }
    // A lone "90" gives {0, 90, 0}.
    if (text.find_first_of(" \t,") == std::string_view::npos) {
        return {0.0f, SceneDocument::Float(node, name, 0.0f), 0.0f};
    }
    return Vector3(node, name, fallback);
}

engine::GameObject* FindInSubtree(engine::GameObject& root, std::string_view name) {
    if (root.Name() == name) {
        return &root;
    }
    // The search goes depth first: a match deep under the first child wins over a second child of
    // that name.
    for (const auto& child : root.Children()) {
        if (engine::GameObject* found = FindInSubtree(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace SceneLooks
