#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class World;
class Transform;
class RenderedBehaviour;
class Camera;
class Light;
class WorldText;
namespace ui {
class Canvas;
}

// What a renderer keeps of one mesh or model it draws: where it stands and a sphere around it in
// the world, both recomputed only when its object or one of its parents moves.
struct CachedDrawItem {
    RenderedBehaviour* source = nullptr;
    glm::mat4 model{1.0f};
    // Around the geometry in its own space, as the renderer measured it; until it has, the item
    // is handed out on every query.
    glm::vec3 localCentre{0.0f};
    float localRadius = 0.0f;
    bool hasBounds = false;
    glm::vec3 centre{0.0f};
    float radius = 0.0f;

private:
    friend class DrawItemCache;
    std::vector<int>* _bucket = nullptr;
    int _bucketSlot = -1;
    bool _dirty = true;
};

// The drawables, labels, cameras, lights and interfaces of a world that are active and enabled, kept up to
// date by their own enable and disable calls and by the transforms that report a move, so that a
// frame costs what the camera sees and not what the world holds. Geometry is filed in a grid of
// square cells over the ground (x-z), by the centre of its sphere.
class DrawItemCache {
public:
    static constexpr float CellSize = 16.0f;

    // Takes in every active drawable of the world's scene; from then on they report themselves.
    explicit DrawItemCache(World& world);
    // Touches nothing it held: when the world goes, templates that moved go before the cache.
    ~DrawItemCache();
    // Lets go of everything it holds, for a world that lives on without it.
    void Detach();
    DrawItemCache(const DrawItemCache&) = delete;
    DrawItemCache& operator=(const DrawItemCache&) = delete;

    void Add(RenderedBehaviour& behaviour);
    void Remove(RenderedBehaviour& behaviour);
    void GeometryChanged(RenderedBehaviour& behaviour);
    void NoteMoved(Transform& transform);
    void ForgetMoved(Transform& transform);

    // Recomputes the items under every transform that moved since the last call.
    void Refresh();
    // The items whose sphere may reach into the ground box (x-z, min and max corners), items larger
    // than a cell, and items not measured yet; each once.
    void Query(glm::vec2 min, glm::vec2 max, std::vector<int>& out) const;
    CachedDrawItem& Item(int index) { return _items[static_cast<std::size_t>(index)]; }
    std::size_t ItemCount() const { return _items.size(); }
    // Files an item by the sphere around its geometry (in its own space).
    void SetBounds(int index, glm::vec3 localCentre, float localRadius);

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    // The camera to look through: the first one tagged "MainCamera", else the first one enabled.
    Camera* MainCamera() const;
    const std::vector<Light*>& Lights() const { return _lights; }
    const std::vector<WorldText*>& Labels() const { return _labels; }
    // In the order they were turned on.
    const std::vector<ui::Canvas*>& Canvases() const { return _canvases; }

private:
    void AddSubtree(class GameObject& object);
    void MarkSubtreeDirty(class GameObject& object);
    void MarkDirty(int index);
    void Recompute(CachedDrawItem& item, int index);
    void File(CachedDrawItem& item, int index);
    void Unfile(CachedDrawItem& item);
    static std::int64_t CellKey(int x, int z);

    World& _world;
    std::vector<CachedDrawItem> _items;
    std::vector<int> _dirty;
    std::vector<Transform*> _moved;
    std::unordered_map<std::int64_t, std::vector<int>> _cells;
    std::vector<int> _wide;
    std::vector<int> _unmeasured;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<WorldText*> _labels;
    std::vector<ui::Canvas*> _canvases;
};

} // namespace engine
