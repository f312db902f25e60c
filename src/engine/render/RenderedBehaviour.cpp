/*
 * Passes a behaviour's enabling, disabling and geometry changes on to its world's draw-item cache,
 * and does nothing when the world has none.
 */
#include "engine/render/RenderedBehaviour.h"

#include "engine/render/DrawItemCache.h"
#include "engine/scene/World.h"

namespace engine {

void RenderedBehaviour::OnEnable() {
    if (DrawItemCache* cache = GetWorld().DrawItems()) {
        cache->Add(*this);
    }
}

void RenderedBehaviour::OnDisable() {
    if (DrawItemCache* cache = GetWorld().DrawItems()) {
        cache->Remove(*this);
    }
}

void RenderedBehaviour::GeometryChanged() {
    // A slot of -1 means the cache holds no measurements to renew.
    if (_cacheSlot >= 0) {
        if (DrawItemCache* cache = GetWorld().DrawItems()) {
            cache->GeometryChanged(*this);
        }
    }
}

} // namespace engine
