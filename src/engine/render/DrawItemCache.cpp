/*
 * Keeps the active rendered behaviours in lists by role, and files the geometry in a grid over x
 * and z so that Query need not look at each item. Behaviours and items remember their own places,
 * which lets them be removed without a search. Movement is only noted at first; Refresh then
 * recomputes the matrices and files the measured items anew, so it belongs before Query. Indices
 * from Query hold only until the next Remove of geometry, which may move the last item into the
 * gap.
 */
#include "engine/render/DrawItemCache.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderedBehaviour.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

glm::mat4 WorldMatrix(const Transform& t) {
    const Vec3 p = t.Position();
    const Quat r = t.Rotation();
    const Vec3 s = t.LossyScale();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {p.x, p.y, p.z});
    // glm's quaternion constructor takes w first. The order of the products scales a point first,
    // then rotates it, then moves it.
    m *= glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
    return glm::scale(m, {s.x, s.y, s.z});
}

template <typename T> void AddTo(std::vector<T*>& list, RenderedBehaviour& behaviour, int& slot) {
    slot = static_cast<int>(list.size());
    // The cast is unchecked: the role a behaviour reports must match its class.
    list.push_back(static_cast<T*>(&behaviour));
}

// Swap-removes, telling the one that moves into the gap its new place.
template <typename T, typename SlotOf> void RemoveFrom(std::vector<T*>& list, int& slot, SlotOf slotOf) {
    const auto index = static_cast<std::size_t>(slot);
    if (index + 1 != list.size()) {
        list[index] = list.back();
        slotOf(*list[index]) = slot;
    }
    list.pop_back();
    // Cleared last, because slot is the removed behaviour's own field and is still copied above.
    slot = -1;
}

int CellOf(float coordinate) {
    // Rounds down rather than towards zero: half a cell below zero belongs to cell -1, while a
    // plain cast would put it in cell 0 and make that cell twice as wide.
    return static_cast<int>(std::floor(coordinate / DrawItemCache::CellSize));
}

} // namespace

// Takes in what is already active in the world; behaviours that become active later have to come
// through Add.
DrawItemCache::DrawItemCache(World& world) : _world(world) {
    for (const auto& root : world.Roots()) {
        AddSubtree(*root);
    }
}

DrawItemCache::~DrawItemCache() = default;

// Resets the places remembered by the world's own objects before the lists are emptied. A stale
// _cacheSlot would make a later Add believe the behaviour is already held, and a stale _movedSlot
// would make NoteMoved ignore the transform.
void DrawItemCache::Detach() {
    for (CachedDrawItem& item : _items) {
        item.source->_cacheSlot = -1;
    }
    for (Camera* camera : _cameras) {
        static_cast<RenderedBehaviour*>(camera)->_cacheSlot = -1;
    }
    for (Light* light : _lights) {
        static_cast<RenderedBehaviour*>(light)->_cacheSlot = -1;
    }
    for (WorldText* label : _labels) {
        static_cast<RenderedBehaviour*>(label)->_cacheSlot = -1;
    }
    for (ui::Canvas* canvas : _canvases) {
        static_cast<RenderedBehaviour*>(canvas)->_cacheSlot = -1;
    }
    for (Transform* moved : _moved) {
        // ForgetMoved leaves null entries in the list.
        if (moved) {
            moved->_movedSlot = -1;
        }
    }
    _items.clear();
    _cameras.clear();
    _lights.clear();
    _labels.clear();
    _canvases.clear();
    _moved.clear();
}

void DrawItemCache::AddSubtree(GameObject& object) {
    // Objects below an inactive one are not active either, so the walk stops here.
    if (!object.IsActiveSelf()) {
        return;
    }
    for (const auto& behaviour : object.Behaviours()) {
        if (auto* rendered = dynamic_cast<RenderedBehaviour*>(behaviour.get());
            rendered && rendered->IsActiveAndEnabled()) {
            Add(*rendered);
        }
    }
    for (const auto& child : object.Children()) {
        AddSubtree(*child);
    }
}

void DrawItemCache::Add(RenderedBehaviour& behaviour) {
    // A place of 0 or more means the behaviour is already held, so adding it twice changes
    // nothing.
    if (behaviour._cacheSlot >= 0) {
        return;
    }
    switch (behaviour.GetRole()) {
    case RenderedBehaviour::Role::Geometry: {
        const int index = static_cast<int>(_items.size());
        behaviour._cacheSlot = index;
        CachedDrawItem& item = _items.emplace_back();
        item.source = &behaviour;
        File(item, index);
        // Refresh passes over items whose _dirty flag is off, and the flag is not set here, so a
        // new CachedDrawItem has to start out dirty.
        _dirty.push_back(index);
        break;
    }
    case RenderedBehaviour::Role::Camera:
        AddTo(_cameras, behaviour, behaviour._cacheSlot);
        break;
    case RenderedBehaviour::Role::Light:
        AddTo(_lights, behaviour, behaviour._cacheSlot);
        break;
    case RenderedBehaviour::Role::Label:
        AddTo(_labels, behaviour, behaviour._cacheSlot);
        break;
    case RenderedBehaviour::Role::Canvas:
        AddTo(_canvases, behaviour, behaviour._cacheSlot);
        break;
    }
}

void DrawItemCache::Remove(RenderedBehaviour& behaviour) {
    if (behaviour._cacheSlot < 0) {
        return;
    }
    auto slotOf = [](auto& b) -> int& {
        return static_cast<RenderedBehaviour&>(b)._cacheSlot;
    };
    switch (behaviour.GetRole()) {
    case RenderedBehaviour::Role::Geometry: {
        const int index = behaviour._cacheSlot;
        // Done while the items still stand at their old indices, since Unfile looks up its
        // neighbour in the bucket by index.
        Unfile(_items[static_cast<std::size_t>(index)]);
        const int last = static_cast<int>(_items.size()) - 1;
        if (index != last) {
            CachedDrawItem& moved = _items[static_cast<std::size_t>(last)];
            // The bucket holds the last item's old index, so that item leaves the bucket before
            // the copy and is filed again under its new index. With six items, removing number 2
            // turns number 5 into number 2, in its bucket and in its source's _cacheSlot alike.
            Unfile(moved);
            _items[static_cast<std::size_t>(index)] = moved;
            CachedDrawItem& item = _items[static_cast<std::size_t>(index)];
            item.source->_cacheSlot = index;
            File(item, index);
            // The dirty list may know this item only by its old index, which is now past the end.
            // If the new index is listed twice, the second is skipped because the first cleared
            // the flag.
            if (item._dirty) {
                _dirty.push_back(index);
            }
        }
        _items.pop_back();
        behaviour._cacheSlot = -1;
        break;
    }
    case RenderedBehaviour::Role::Camera:
        RemoveFrom(_cameras, behaviour._cacheSlot, slotOf);
        break;
    case RenderedBehaviour::Role::Light:
        RemoveFrom(_lights, behaviour._cacheSlot, slotOf);
        break;
    case RenderedBehaviour::Role::Label:
        RemoveFrom(_labels, behaviour._cacheSlot, slotOf);
        break;
    case RenderedBehaviour::Role::Canvas:
        // Few, and drawn in order: the later ones lie on top.
        _canvases.erase(_canvases.begin() + behaviour._cacheSlot);
        // Those behind the gap moved down by one: with canvas 1 of 0 to 3 gone, 2 and 3 become 1
        // and 2. The removed canvas's slot is where the loop starts, so it is cleared only
        // afterwards.
        for (std::size_t i = static_cast<std::size_t>(behaviour._cacheSlot); i < _canvases.size(); ++i) {
            static_cast<RenderedBehaviour*>(_canvases[i])->_cacheSlot = static_cast<int>(i);
        }
        behaviour._cacheSlot = -1;
        break;
    }
}

// Forgets the measured bounds, which puts the item among the unmeasured ones that Query returns
// for whatever box it is given. It stays there until SetBounds supplies new bounds. Behaviours not
// held, or of another role, are ignored.
void DrawItemCache::GeometryChanged(RenderedBehaviour& behaviour) {
    if (behaviour._cacheSlot < 0 || behaviour.GetRole() != RenderedBehaviour::Role::Geometry) {
        return;
    }
    const int index = behaviour._cacheSlot;
    CachedDrawItem& item = _items[static_cast<std::size_t>(index)];
    Unfile(item);
    item.hasBounds = false;
    File(item, index);
}

void DrawItemCache::NoteMoved(Transform& transform) {
    // However often a transform moves between two refreshes, it is listed once.
    if (transform._movedSlot >= 0) {
        return;
    }
    transform._movedSlot = static_cast<int>(_moved.size());
    // The list holds a bare pointer until the next Refresh or Detach, so a transform destroyed
    // before then must go through ForgetMoved.
    _moved.push_back(&transform);
}

void DrawItemCache::ForgetMoved(Transform& transform) {
    if (transform._movedSlot >= 0) {
        // Blanked instead of erased, since erasing would shift the places the other transforms
        // remember.
        _moved[static_cast<std::size_t>(transform._movedSlot)] = nullptr;
        transform._movedSlot = -1;
    }
}

void DrawItemCache::MarkDirty(int index) {
    CachedDrawItem& item = _items[static_cast<std::size_t>(index)];
    // The item stays in its old bucket for now, so a Query before the next Refresh still finds it
    // at its former place.
    if (!item._dirty) {
        item._dirty = true;
        _dirty.push_back(index);
    }
}

// A parent's movement carries its children along, so the geometry below has to be recomputed as
// well.
void DrawItemCache::MarkSubtreeDirty(GameObject& object) {
    for (const auto& behaviour : object.Behaviours()) {
        if (auto* rendered = dynamic_cast<RenderedBehaviour*>(behaviour.get());
            rendered && rendered->_cacheSlot >= 0 &&
            rendered->GetRole() == RenderedBehaviour::Role::Geometry) {
            MarkDirty(rendered->_cacheSlot);
        }
    }
    for (const auto& child : object.Children()) {
        // Below an inactive child nothing is held.
        if (child->IsActiveSelf()) {
            MarkSubtreeDirty(*child);
        }
    }
}

void DrawItemCache::Refresh() {
    // Moves come first because they add to the dirty list walked below. Clearing _movedSlot lets
    // the next movement be noted again.
    for (Transform* moved : _moved) {
        if (moved) {
            moved->_movedSlot = -1;
            MarkSubtreeDirty(moved->Owner());
        }
    }
    _moved.clear();
    for (int index : _dirty) {
        // A removal may have left an index behind that is gone or already done.
        if (index < static_cast<int>(_items.size()) && _items[static_cast<std::size_t>(index)]._dirty) {
            Recompute(_items[static_cast<std::size_t>(index)], index);
        }
    }
    _dirty.clear();
}

void DrawItemCache::Recompute(CachedDrawItem& item, int index) {
    // Cleared before filing, because File puts a dirty item among the unmeasured ones.
    item._dirty = false;
    item.model = WorldMatrix(item.source->GetTransform());
    // Without bounds the item already lies in _unmeasured, where it can stay.
    if (item.hasBounds) {
        Unfile(item);
        File(item, index);
    }
}

// Takes a bounding sphere in the item's local space; File turns it into world space. If the item
// is still dirty, the bounds are kept but it waits in _unmeasured until Refresh has given it a
// current matrix.
void DrawItemCache::SetBounds(int index, glm::vec3 localCentre, float localRadius) {
    CachedDrawItem& item = _items[static_cast<std::size_t>(index)];
    Unfile(item);
    item.localCentre = localCentre;
    item.localRadius = localRadius;
    item.hasBounds = true;
    File(item, index);
}

std::int64_t DrawItemCache::CellKey(int x, int z) {
    // Puts x in the upper 32 bits and z in the lower. z passes through an unsigned type because a
    // negative one would otherwise spread ones over x: cell (1, -1) becomes 0x00000001ffffffff.
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(z));
}

// Chooses the bucket from the item's present state, so whoever changes the bounds, matrix or dirty
// flag of a filed item has to call Unfile first and File after, or the item would be entered
// twice.
void DrawItemCache::File(CachedDrawItem& item, int index) {
    std::vector<int>* bucket = &_unmeasured;
    if (item.hasBounds && !item._dirty) {
        item.centre = glm::vec3(item.model * glm::vec4(item.localCentre, 1.0f));
        // The matrix columns are as long as the scale along each axis. Taking the longest keeps
        // the sphere around the geometry under uneven scaling: a radius of 2 scaled by (1, 3, 2)
        // becomes 6.
        const float scale =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        item.radius = item.localRadius * scale;
        // A sphere with a radius above one cell could reach past the margin of one cell that Query
        // allows, so it goes to the list returned for any box.
        bucket =
            item.radius > CellSize ? &_wide : &_cells[CellKey(CellOf(item.centre.x), CellOf(item.centre.z))];
    }
    // The pointer outlives later insertions, so _cells must be a map whose values stay put as it
    // grows, and a cell must not be erased while an item points to it.
    item._bucket = bucket;
    item._bucketSlot = static_cast<int>(bucket->size());
    bucket->push_back(index);
}

// Fills the gap with the bucket's last index and tells that item its new slot. Needs a filed item,
// since _bucket is followed without a check. A cell emptied this way stays in the map.
void DrawItemCache::Unfile(CachedDrawItem& item) {
    std::vector<int>& bucket = *item._bucket;
    const auto slot = static_cast<std::size_t>(item._bucketSlot);
    if (slot + 1 != bucket.size()) {
        bucket[slot] = bucket.back();
        _items[static_cast<std::size_t>(bucket[slot])]._bucketSlot = item._bucketSlot;
    }
    bucket.pop_back();
    item._bucket = nullptr;
    item._bucketSlot = -1;
}

// Appends to out without clearing it; the y of min and max stands for world z. The choice is
// coarse, by whole cells plus all unmeasured and wide items, so a caller needing an exact answer
// must test the bounds itself. An item lies in one bucket at a time and so is not appended twice.
void DrawItemCache::Query(glm::vec2 min, glm::vec2 max, std::vector<int>& out) const {
    out.insert(out.end(), _unmeasured.begin(), _unmeasured.end());
    out.insert(out.end(), _wide.begin(), _wide.end());
    // An item filed in a cell reaches at most one cell beyond it.
    const int x0 = CellOf(min.x) - 1, x1 = CellOf(max.x) + 1;
    const int z0 = CellOf(min.y) - 1, z1 = CellOf(max.y) + 1;
    // Weighs the lookups for the box against the cells held. A box over 10 by 10 cells grows to 12
    // by 12 with its margin, 144 lookups; with only 40 cells in the map, walking those is less
    // work.
    if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<std::int64_t>(_cells.size())) {
        // A box wider than the world: walking the filled cells is cheaper.
        for (const auto& [key, bucket] : _cells) {
            // Undoes CellKey: the shift brings back x with its sign, and narrowing the lower half
            // to 32 signed bits does the same for z.
            const int x = static_cast<int>(key >> 32);
            const int z = static_cast<int>(static_cast<std::int32_t>(key & 0xffffffff));
            if (x >= x0 && x <= x1 && z >= z0 && z <= z1) {
                out.insert(out.end(), bucket.begin(), bucket.end());
            }
        }
        return;
    }
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            if (auto it = _cells.find(CellKey(x, z)); it != _cells.end()) {
                out.insert(out.end(), it->second.begin(), it->second.end());
            }
        }
    }
}

// Looks only at cameras held here. The fallback is whichever stands first in the list; since
// removal moves the last camera into the gap, that need not be the one added earliest.
Camera* DrawItemCache::MainCamera() const {
    for (Camera* camera : _cameras) {
        if (camera->GetGameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return _cameras.empty() ? nullptr : _cameras.front();
}

} // namespace engine
