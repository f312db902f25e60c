/*
 * Looks things up in the view's lists by a linear search that gives null when nothing matches. The
 * pointers lead into the view's own vectors, so they hold only until those are refilled or the
 * view goes.
 */
#include "app/autoplay/BotView.h"

namespace autoplay {

const BotBuilding* BotView::FindBuilding(BuildingKind kind, int id) const {
    for (const BotBuilding& building : buildings) {
        if (building.kind == kind && building.id == id) {
            return &building;
        }
    }
    return nullptr;
}

const BotResource* BotView::FindResource(ResourceKind kind, int id) const {
    for (const BotResource& resource : resources) {
        if (resource.kind == kind && resource.id == id) {
            return &resource;
        }
    }
    return nullptr;
}

const BotDrop* BotView::FindDrop(int id) const {
    for (const BotDrop& drop : drops) {
        if (drop.id == id) {
            return &drop;
        }
    }
    return nullptr;
}

} // namespace autoplay
